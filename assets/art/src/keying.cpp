/*
 * Flattens Cairo's pixels to opaque triples in one pass, each becoming either the key colour or a
 * blend with the backdrop.
 */
#include "assets/art/src/keying.h"

#include <cstring>

namespace felohop::art {

RgbImage FlattenArgb(const uint8_t* argb, int stride, int width, int height, bool keyed,
                     uint32_t backdrop) {
  RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  const int back[3] = {static_cast<int>((backdrop >> 16) & 0xff),
                       static_cast<int>((backdrop >> 8) & 0xff), static_cast<int>(backdrop & 0xff)};
  uint8_t* out = image.rgb.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = argb + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, out += 3) {
      uint32_t px;
      std::memcpy(&px, row + x * 4, 4);
      const int a = static_cast<int>(px >> 24);
      if (keyed && a < kDrawnAlpha) {
        out[0] = kKeyRed;
        out[1] = kKeyGreen;
        out[2] = kKeyBlue;
        continue;
      }
      const int premultiplied[3] = {static_cast<int>((px >> 16) & 0xff),
                                    static_cast<int>((px >> 8) & 0xff),
                                    static_cast<int>(px & 0xff)};
      for (int c = 0; c < 3; ++c) {
        // The colour already carries its alpha, so only the backdrop is weighted; 127 rounds to
        // nearest. Alpha 155, colour 100 and backdrop 51 give 100 + 5227 / 255 = 120.
        const int v = premultiplied[c] + ((255 - a) * back[c] + 127) / 255;
        out[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
      }
      // Applies without keying too: an opaque pure green pixel comes out as 0, 254, 0 in both
      // modes.
      if (IsKey(out)) out[1] = kKeyGreen - 1;
    }
  }
  return image;
}

}  // namespace felohop::art
