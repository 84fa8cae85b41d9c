// An asset folder written by a test: every file of the catalog at its exact
// size and format, each picture pattern filled with its own solid colour and
// every sound silent. Screenshots taken with it show which pattern was drawn
// where, and they do not change when the real artwork does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace felohop {

struct TRgb {
  uint8_t R, G, B;
};

// The colour of pattern `pattern` of the n-th picture of the catalog
// (counting every list in load order): distinct for every pattern, even in
// 16 bits, and never the transparent key.
TRgb PatternColour(int pictureNumber, int pattern);

// Writes the folder; throws std::runtime_error on failure.
void WriteSolidAssets(const std::filesystem::path& root);

// Writes one 24-bit BMP filled with a colour, or a silent PCM WAV.
void WriteSolidBmp(const std::filesystem::path& file, int width, int height, TRgb colour,
                   int bitsPerPixel = 24);
void WriteSilentWav(const std::filesystem::path& file, int channels, int rate, int bits,
                    long frames);
// Writes the pages of an Ogg Vorbis file that its header reader looks at:
// the identification packet first, the last page `frames` into the stream
// with a packet of `lastPacketSize` bytes. No sound decodes from it.
void WriteOggVorbisHeaders(const std::filesystem::path& file, int channels, int rate, long frames,
                           size_t lastPacketSize = 100);

}  // namespace felohop
