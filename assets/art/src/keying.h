// Turns Cairo's anti-aliased drawing into the game's 24-bit pictures, where a
// transparent picture marks every empty pixel with pure green.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace felohop::art {

// Pixels of a finished picture: width * height entries of red, green, blue.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline constexpr uint8_t kKeyRed = 0, kKeyGreen = 255, kKeyBlue = 0;

inline bool IsKey(const uint8_t* px) {
  return px[0] == kKeyRed && px[1] == kKeyGreen && px[2] == kKeyBlue;
}

// Coverage (0 to 255) from which a pixel counts as drawn. Thinner coverage
// becomes key green; this is what keeps hairline anti-aliasing from leaving
// a halo around a sprite.
inline constexpr int kDrawnAlpha = 100;

// Converts premultiplied ARGB32 pixels (Cairo's native layout, `stride` bytes
// per row). With `keyed` set, pixels below kDrawnAlpha become key green and the
// others are composited over `backdrop` (0xRRGGBB), so partly covered edge
// pixels blend toward the outline colour and never toward green. Without it,
// every pixel is composited over the backdrop. A drawn pixel that would come
// out exactly key green is moved off it by one step of green.
RgbImage FlattenArgb(const uint8_t* argb, int stride, int width, int height, bool keyed,
                     uint32_t backdrop);

}  // namespace felohop::art
