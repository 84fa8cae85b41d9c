// The program's icon at every size the install ships: the face fills the
// square, nothing of it is cut off at the edges, and the ground is clear.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "assets/art/src/figures.h"

namespace felohop::art {
namespace {

using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

TSurface DrawIcon(int size) {
  TSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size),
                   cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  PaintCatIcon(cr, size);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

// ARGB32 keeps alpha in the top byte of each native-endian 32-bit pixel.
int Alpha(cairo_surface_t* surface, int x, int y) {
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return static_cast<int>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
}

class Icon : public testing::TestWithParam<int> {};

TEST_P(Icon, FillsTheSquareWithoutTouchingItsEdges) {
  const int size = GetParam();
  TSurface icon = DrawIcon(size);
  int top = size, bottom = -1, left = size, right = -1, edgeAlpha = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int alpha = Alpha(icon.get(), x, y);
      if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
        edgeAlpha = std::max(edgeAlpha, alpha);
      if (alpha < 128) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  // A full pixel on the edge would be a face cut off by the square.
  EXPECT_LT(edgeAlpha, 255);
  EXPECT_GE(bottom - top + 1, size * 9 / 10) << "ear tip to chin";
  EXPECT_GE(right - left + 1, size * 8 / 10) << "cheek to cheek";
  EXPECT_LE(std::abs((left + right) - (size - 1)), 1) << "centred";
  EXPECT_EQ(Alpha(icon.get(), 0, 0), 0);
  EXPECT_EQ(Alpha(icon.get(), size - 1, 0), 0);
  EXPECT_EQ(Alpha(icon.get(), size / 2, size * 2 / 3), 255) << "the face is opaque";
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, Icon, testing::Values(32, 64, 128, 256));

}  // namespace
}  // namespace felohop::art
