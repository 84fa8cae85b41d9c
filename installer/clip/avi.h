// Silent AVI clips of 8-bit palette frames coded with BI_RLE8: the writer used
// by the clip generator and the reader used by the player.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace felohop::installer::clip {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A decoded clip: every frame is width x height palette indices, top-down,
// and every index is below palette.size().
struct Clip {
  int width = 0;
  int height = 0;
  std::uint32_t microseconds_per_frame = 0;
  std::vector<Rgb> palette;  // 1 to 256 entries
  std::vector<std::vector<std::uint8_t>> frames;
};

// The RIFF AVI bytes of `clip`: one video stream whose frames are all key
// frames coded with BI_RLE8, with the palette in the stream format and an
// index (idx1). The clip must hold at least one frame of the stated size.
std::vector<std::uint8_t> WriteRle8Avi(const Clip& clip);

// Reads an AVI written by WriteRle8Avi or any AVI of the same kind (one
// 8-bit BI_RLE8 video stream; other streams and chunks are skipped). Frames
// are taken from the movi list in order; the index is not needed. An empty
// frame chunk repeats the previous frame. Returns nothing when the bytes are
// not such a clip or are damaged in any way.
std::optional<Clip> ReadRle8Avi(std::span<const std::uint8_t> bytes);

}  // namespace felohop::installer::clip
