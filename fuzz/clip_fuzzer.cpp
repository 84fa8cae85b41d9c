// The fuzzer's bytes are an AVI clip for the copy dialog's player, and also
// an RLE8 stream for a small bitmap. Checked: no read outside the bytes or
// the bitmap, a clip that reads keeps its promises (frame sizes, palette
// indices), and writing it and reading it again gives the same clip.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "installer/clip/avi.h"
#include "installer/clip/rle8.h"

using namespace felohop::installer::clip;

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (size >= 2) {
    const int width = data[0] % 64 + 1, height = data[1] % 64 + 1;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
    DecodeRle8(bytes.subspan(2), width, height, pixels);
  }

  const auto clip = ReadRle8Avi(bytes);
  if (!clip) return 0;
  if (clip->width <= 0 || clip->height <= 0 || clip->palette.empty() ||
      clip->palette.size() > 256) {
    Fail("clip with a broken header");
  }
  for (const auto& frame : clip->frames) {
    if (frame.size() != static_cast<std::size_t>(clip->width) * clip->height) Fail("frame size");
    for (std::uint8_t index : frame) {
      if (index >= clip->palette.size()) Fail("index outside the palette");
    }
  }
  if (clip->frames.empty()) return 0;
  const auto again = ReadRle8Avi(WriteRle8Avi(*clip));
  if (!again || again->width != clip->width || again->height != clip->height ||
      again->microseconds_per_frame != clip->microseconds_per_frame ||
      again->palette != clip->palette || again->frames != clip->frames) {
    Fail("written clip reads back differently");
  }
  return 0;
}
