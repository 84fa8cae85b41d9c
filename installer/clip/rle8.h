// Run-length coding of 8-bit palette bitmaps, as the BI_RLE8 compression of a
// device-independent bitmap stores them.
//
// Frames are handled top-down here (row 0 is the top row); the coded stream
// runs bottom-up, as bitmaps with a positive height do.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace felohop::installer::clip {

// Codes a frame of width x height palette indices (top-down rows) as one
// complete picture: every pixel is coded, each row but the last ends with an
// end-of-line escape, and the stream ends with end-of-bitmap.
std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height);

// Decodes one coded stream onto `pixels` (width x height, top-down), which
// holds the previous frame: pixels that the stream skips (delta escapes, rows
// ended early) keep their values. Returns false, leaving `pixels` partly
// written but never touching memory outside it, when the stream is cut short,
// lacks its end-of-bitmap escape, or would write outside the bitmap.
bool DecodeRle8(std::span<const std::uint8_t> data, int width, int height,
                std::span<std::uint8_t> pixels);

}  // namespace felohop::installer::clip
