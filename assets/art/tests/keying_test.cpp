/*
 * Checks FlattenArgb on single premultiplied pixels, keyed and opaque, through a table of cases,
 * then checks separately that it steps between rows by the given stride.
 */
#include "assets/art/src/keying.h"

#include <gtest/gtest.h>

#include <cstring>

namespace felohop::art {
namespace {

constexpr uint32_t kBackdrop = 0x2a2030;

// One premultiplied ARGB32 pixel through FlattenArgb.
std::array<uint8_t, 3> Flatten(uint32_t argb, bool keyed) {
  // Copying the native 32-bit value gives the byte order cairo uses in memory, so the cases can be
  // written as 0xAARRGGBB on any machine.
  uint8_t bytes[4];
  std::memcpy(bytes, &argb, 4);
  const RgbImage image = FlattenArgb(bytes, 4, 1, 1, keyed, kBackdrop);
  return {image.rgb[0], image.rgb[1], image.rgb[2]};
}

using Px = std::array<uint8_t, 3>;

struct KeyCase {
  const char* what;
  uint32_t argb;
  bool keyed;
  Px expected;
};

class FlattenPixel : public testing::TestWithParam<KeyCase> {};

TEST_P(FlattenPixel, GivesExpectedColour) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(Flatten(c.argb, c.keyed), c.expected) << c.what;
}

// The half-covered case adds the backdrop's remaining share, 127/255, to the premultiplied 128:
// 42, 32 and 48 become 21, 16 and 24, giving 149, 144, 152. Together with the faint case, it
// places the cutoff for dropping a pixel above alpha 99 and no higher than 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlattenPixel,
    testing::Values(
        KeyCase{"empty pixel of a transparent picture is key green", 0x00000000, true, {0, 255, 0}},
        KeyCase{"faint anti-aliasing is dropped to key", 0x63636363, true, {0, 255, 0}},
        KeyCase{"opaque white stays white", 0xffffffff, true, {255, 255, 255}},
        // Half-covered white (premultiplied 0x80) over the plum backdrop.
        KeyCase{"half-covered edge blends toward the outline, not green",
                0x80808080,
                true,
                {128 + 21, 128 + 16, 128 + 24}},
        KeyCase{"a drawn pure green pixel is moved off the key", 0xff00ff00, true, {0, 254, 0}},
        KeyCase{"an opaque picture never produces key green", 0xff00ff00, false, {0, 254, 0}},
        KeyCase{"an uncovered pixel of an opaque picture shows the backdrop",
                0x00000000,
                false,
                {0x2a, 0x20, 0x30}}));

TEST(FlattenArgb, HonoursRowStride) {
  // Two rows of one pixel, stored 8 bytes apart.
  uint32_t rows[4] = {0xffff0000, 0x12345678, 0x00000000, 0x9abcdef0};
  // With a stride of 8 the pixels are rows[0] and rows[2]; the other two values are padding that
  // must not reach the image.
  const RgbImage image =
      FlattenArgb(reinterpret_cast<const uint8_t*>(rows), 8, 1, 2, true, kBackdrop);
  ASSERT_EQ(image.rgb.size(), 6u);
  EXPECT_EQ(image.rgb[0], 255);
  EXPECT_EQ(image.rgb[1], 0);
  EXPECT_TRUE(IsKey(image.At(0, 1)));
}

}  // namespace
}  // namespace felohop::art
