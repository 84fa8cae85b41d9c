// Filling a window with the 640 x 480 picture: where it goes on screens and
// windows of every shape, and the sharp bilinear scaling against a model of
// it in floating point (the picture enlarged by the next whole number, then
// brought down to the window's size by linear interpolation).
#include "platform/sdl/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/blit.h"

namespace felohop {
namespace {

TEST(FilledPlacement, TheLargestFourByThreePictureCentredOnEveryScreen) {
  struct {
    int w, h;
    TPlacement expected;  // X, Y, Scale, Width, Height
  } cases[] = {
      {640, 480, {0, 0, 1, 640, 480}},       {1024, 768, {0, 0, 0, 1024, 768}},
      {1366, 768, {171, 0, 0, 1024, 768}},   {1920, 1080, {240, 0, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 2, 1280, 960}},   {2560, 1440, {320, 0, 3, 1920, 1440}},
      {1920, 1200, {160, 0, 0, 1600, 1200}}, {800, 700, {0, 50, 0, 800, 600}},
      {1000, 700, {33, 0, 0, 933, 700}},     {320, 240, {0, 0, 0, 320, 240}},
      {641, 480, {0, 0, 1, 640, 480}},  // one spare column: 1:1, centred by rounding down
  };
  for (const auto& c : cases) {
    const TPlacement p = FilledPlacement(640, 480, c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(p.X, c.expected.X);
    EXPECT_EQ(p.Y, c.expected.Y);
    EXPECT_EQ(p.Scale, c.expected.Scale);
    EXPECT_EQ(p.Width, c.expected.Width);
    EXPECT_EQ(p.Height, c.expected.Height);
  }
}

// Window points and display pixels: a point maps to the pixel under it, and
// the centre of a pixel back to a point over that pixel.
TEST(FilledPlacement, WindowPointsAndDisplayPixelsMapBothWays) {
  const TPlacement p = FilledPlacement(640, 480, 1366, 768);
  int x = 0, y = 0;
  WindowToSurface(p, 640, 480, 171, 0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowToSurface(p, 640, 480, 170, 767, x, y);
  EXPECT_EQ(x, -1);  // left of the picture stays left of it
  EXPECT_EQ(y, 479);
  WindowToSurface(p, 640, 480, 171 + 1023, 0, x, y);
  EXPECT_EQ(x, 639);
  for (int display : {0, 1, 319, 320, 638, 639}) {
    int wx = 0, wy = 0, back = 0, backY = 0;
    SurfaceToWindow(p, 640, 480, display, display * 3 / 4, wx, wy);
    WindowToSurface(p, 640, 480, wx, wy, back, backY);
    EXPECT_EQ(back, display);
    EXPECT_EQ(backY, display * 3 / 4);
  }
}

// One direction of the model: the window pixel's two surface pixels and how
// much of the second it takes.
struct TModelTap {
  int First;
  int Second;
  double Fraction;
};

TModelTap ModelTap(int i, int surfaceSize, int windowSize) {
  const int whole = std::max(1, static_cast<int>(std::ceil(double(windowSize) / surfaceSize)));
  const double big = double(surfaceSize) * whole;
  const double u = std::max(0.0, (i + 0.5) * big / windowSize - 0.5);
  const int bigPixel = static_cast<int>(std::floor(u));
  const int first = bigPixel / whole;
  const int second = std::min((bigPixel + 1) / whole, surfaceSize - 1);
  return {first, second, second == first ? 0.0 : u - bigPixel};
}

struct TScaleCase {
  const char* name;
  int windowWidth, windowHeight;  // the picture fills it exactly
  int bytesPerPixel, red, green, blue;
  uint32_t fixed;
};
void PrintTo(const TScaleCase& c, std::ostream* os) { *os << c.name; }

class SharpScale : public testing::TestWithParam<TScaleCase> {};

// Every window pixel against the model: exactly the surface pixel where the
// window pixel lies inside one (the picture stays sharp), a blend of its
// neighbours within the rounding of 1/64 weights where it straddles an edge.
TEST_P(SharpScale, MatchesTheModelAndKeepsPixelsSharp) {
  const TScaleCase& c = GetParam();
  TSurface surface(640, 480);
  std::mt19937 random(11);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) surface.WritableRow(y)[x] = static_cast<uint16_t>(random());
  const TPlacement placement = FilledPlacement(640, 480, c.windowWidth, c.windowHeight);
  ASSERT_EQ(placement.Scale, 0);
  ASSERT_EQ(placement.Width, c.windowWidth);
  ASSERT_EQ(placement.Height, c.windowHeight);
  std::vector<uint32_t> pixels(static_cast<size_t>(c.windowWidth) * c.windowHeight, 0xA5A5A5A5);
  TPixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()),
                      c.windowWidth * c.bytesPerPixel,
                      c.windowWidth,
                      c.windowHeight,
                      c.bytesPerPixel,
                      c.red,
                      c.green,
                      c.blue,
                      c.fixed};
  TSharpScaler scaler;
  scaler.Layout(640, 480, placement);
  // In three bands, as changed rectangles come: the rows where they meet
  // must come out as in one piece.
  for (auto [top, bottom] : {std::pair{0, 100}, std::pair{100, 101}, std::pair{101, 480}}) {
    const TRect drawn = scaler.Scale(surface, {0, top, 640, bottom}, target);
    EXPECT_EQ(drawn.Left, 0);
    EXPECT_EQ(drawn.Right, c.windowWidth);
  }
  auto channel = [](uint16_t p, int which) {
    const uint32_t v = which == 0   ? Widen5(p >> 11)
                       : which == 1 ? Widen6((p >> 5) & 63)
                                    : Widen5(p & 31);
    return static_cast<double>(v);
  };
  int blended = 0;
  for (int y = 0; y < c.windowHeight; ++y) {
    const TModelTap down = ModelTap(y, 480, c.windowHeight);
    for (int x = 0; x < c.windowWidth; ++x) {
      const TModelTap across = ModelTap(x, 640, c.windowWidth);
      const uint16_t p00 = surface.Row(down.First)[across.First];
      const uint16_t p01 = surface.Row(down.First)[across.Second];
      const uint16_t p10 = surface.Row(down.Second)[across.First];
      const uint16_t p11 = surface.Row(down.Second)[across.Second];
      const size_t at = static_cast<size_t>(y) * c.windowWidth + x;
      const bool inside = across.Fraction == 0 && down.Fraction == 0;
      blended += !inside;
      for (int which = 0; which < 3; ++which) {
        const double fx = across.Fraction, fy = down.Fraction;
        const double expected =
            (1 - fy) * ((1 - fx) * channel(p00, which) + fx * channel(p01, which)) +
            fy * ((1 - fx) * channel(p10, which) + fx * channel(p11, which));
        double actual;
        // Weights in 64ths (off by up to 1/128 of the step between the two
        // colours, 2 of 255, in each direction) and a rounding after each.
        double tolerance = inside ? 0 : 5;
        if (c.bytesPerPixel == 4) {
          const int shift = which == 0 ? c.red : which == 1 ? c.green : c.blue;
          actual = (pixels[at] >> shift) & 0xFF;
        } else {
          const uint16_t p = reinterpret_cast<const uint16_t*>(pixels.data())[at];
          actual = channel(p, which);
          tolerance += which == 1 ? 4 : 8;  // narrowed to 6 or 5 bits
        }
        ASSERT_NEAR(actual, expected, tolerance)
            << "window pixel " << x << "," << y << ", channel " << which;
      }
      if (c.bytesPerPixel == 4) {
        ASSERT_EQ(pixels[at] & c.fixed, c.fixed);
      }
    }
  }
  // Blends only where a window pixel straddles an edge of two surface
  // pixels: at most one column per edge and one row per edge.
  EXPECT_GT(blended, 0);
  EXPECT_LE(blended, 639 * c.windowHeight + 479 * c.windowWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SharpScale,
    testing::Values(TScaleCase{"Screen1024x768", 1024, 768, 4, 16, 8, 0, 0},
                    TScaleCase{"Screen1440x1080Argb", 1440, 1080, 4, 16, 8, 0, 0xFF000000u},
                    TScaleCase{"Window932x699Abgr", 932, 699, 4, 0, 8, 16, 0xFF000000u},
                    // Below 4/3 the blocks of four columns do not fit: column by column.
                    TScaleCase{"Window700x525", 700, 525, 4, 16, 8, 0, 0},
                    TScaleCase{"HalfSize320x240", 320, 240, 4, 16, 8, 0, 0},
                    TScaleCase{"Rgb565Window1024x768", 1024, 768, 2, 11, 5, 0, 0}),
    [](const testing::TestParamInfo<TScaleCase>& p) { return p.param.name; });

// A small changed rectangle redraws exactly the window pixels that take
// anything from it, the blended edges around it included.
TEST(SharpScale, AChangedRectangleRedrawsItsPixelsAndTheirEdges) {
  TSurface surface(640, 480);
  surface.Fill(0);
  const TPlacement placement = FilledPlacement(640, 480, 1024, 768);
  std::vector<uint32_t> before(1024 * 768), after(1024 * 768);
  TPixelTarget target{reinterpret_cast<uint8_t*>(before.data()), 1024 * 4, 1024, 768};
  TSharpScaler scaler;
  scaler.Layout(640, 480, placement);
  scaler.Scale(surface, surface.ClientRect(), target);
  after = before;
  const TRect changed{201, 101, 211, 111};
  for (int y = changed.Top; y < changed.Bottom; ++y)
    std::fill_n(surface.WritableRow(y) + changed.Left, changed.Right - changed.Left, 0xFFFF);
  target.Pixels = reinterpret_cast<uint8_t*>(after.data());
  const TRect drawn = scaler.Scale(surface, changed, target);
  auto touches = [](const TModelTap& tap, int from, int to) {
    return (tap.First >= from && tap.First < to) ||
           (tap.Fraction > 0 && tap.Second >= from && tap.Second < to);
  };
  int redrawn = 0;
  for (int y = 0; y < 768; ++y) {
    const bool row = touches(ModelTap(y, 480, 768), changed.Top, changed.Bottom);
    for (int x = 0; x < 1024; ++x) {
      const bool wanted = row && touches(ModelTap(x, 640, 1024), changed.Left, changed.Right);
      const bool inside = x >= drawn.Left && x < drawn.Right && y >= drawn.Top && y < drawn.Bottom;
      ASSERT_EQ(inside, wanted) << x << "," << y;
      const size_t at = static_cast<size_t>(y) * 1024 + x;
      if (!inside) {
        ASSERT_EQ(after[at], before[at]) << x << "," << y;
      }
      redrawn += after[at] != before[at];
    }
  }
  // 10 x 10 pixels 1.6 times as large, and a blended edge on each side.
  EXPECT_EQ(drawn.Right - drawn.Left, 17);
  EXPECT_EQ(drawn.Bottom - drawn.Top, 17);
  EXPECT_EQ(redrawn, 17 * 17);
  const TRect cover = scaler.WindowRect(changed, 640, 480, 1024, 768);
  EXPECT_EQ(cover.Left, drawn.Left);
  EXPECT_EQ(cover.Top, drawn.Top);
  EXPECT_EQ(cover.Right, drawn.Right);
  EXPECT_EQ(cover.Bottom, drawn.Bottom);
}

// The presenter scales only the rectangles that changed, in any order and
// starting at any column: afterwards the window must hold exactly what
// scaling the whole picture would give, on screens where the columns repeat
// in a short period (1024, 1440), a long one (932), where blocks of four
// columns do not fit (700), and with the picture off the window's corner.
TEST(SharpScale, ChangedRectanglesLeaveTheWindowAsTheWholePictureWould) {
  struct {
    int windowWidth, windowHeight, bytesPerPixel;
  } cases[] = {
      {1024, 768, 4}, {1440 + 37, 1080 + 11, 4}, {932, 699, 4}, {700, 525, 4}, {1024, 768, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) + ", " +
                 std::to_string(c.bytesPerPixel) + " bytes");
    TSurface surface(640, 480);
    std::mt19937 random(3);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) surface.WritableRow(y)[x] = static_cast<uint16_t>(random());
    const size_t size = static_cast<size_t>(c.windowWidth) * c.windowHeight;
    std::vector<uint32_t> kept(size), whole(size);
    TPixelTarget target{reinterpret_cast<uint8_t*>(kept.data()), c.windowWidth * c.bytesPerPixel,
                        c.windowWidth, c.windowHeight, c.bytesPerPixel};
    if (c.bytesPerPixel == 2) target.RedShift = 11, target.GreenShift = 5;
    TSharpScaler scaler;
    scaler.Layout(640, 480, FilledPlacement(640, 480, c.windowWidth, c.windowHeight));
    scaler.Scale(surface, surface.ClientRect(), target);
    for (int step = 0; step < 60; ++step) {
      const int width = 1 + static_cast<int>(random() % (step % 8 == 0 ? 640 : 50));
      const int height = 1 + static_cast<int>(random() % 30);
      const int left = static_cast<int>(random() % 650) - 5;
      const int top = static_cast<int>(random() % 490) - 5;
      const TRect changed{left, top, left + width, top + height};
      for (int y = std::max(top, 0); y < std::min(changed.Bottom, 480); ++y)
        for (int x = std::max(left, 0); x < std::min(changed.Right, 640); ++x)
          surface.WritableRow(y)[x] = static_cast<uint16_t>(random());
      scaler.Scale(surface, changed, target);
    }
    target.Pixels = reinterpret_cast<uint8_t*>(whole.data());
    scaler.Scale(surface, surface.ClientRect(), target);
    size_t differ = 0;
    for (size_t i = 0; i < size; ++i) differ += kept[i] != whole[i];
    EXPECT_EQ(differ, 0u);
  }
}

}  // namespace
}  // namespace felohop
