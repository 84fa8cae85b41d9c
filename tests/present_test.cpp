// The way the back surface reaches the window: the copy into the window's
// pixel format and scale, the placement on screens of every size, the
// window-surface presenter on SDL's dummy video driver (what the window shows
// after every frame), and the rules that choose the presenter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "engine/image_list.h"
#include "platform/sdl/blit.h"
#include "platform/sdl/present_choice.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sharp_scale.h"
#include "platform/sdl/surface_presenter.h"

namespace felohop {
namespace {

// What a window pixel must hold for a back-surface pixel, in a 4-byte layout.
uint32_t Expected32(uint16_t p, const TPixelTarget& t) {
  return (Widen5(p >> 11) << t.RedShift) | (Widen6((p >> 5) & 63) << t.GreenShift) |
         (Widen5(p & 31) << t.BlueShift) | t.FixedBits;
}

TSurface NoiseSurface(int width, int height, uint32_t seed) {
  TSurface surface(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) surface.WritableRow(y)[x] = static_cast<uint16_t>(random());
  return surface;
}

struct TBlitCase {
  const char* name;
  int bytesPerPixel, red, green, blue;
  uint32_t fixed;
  int targetWidth, targetHeight;
  TPlacement placement;
};
void PrintTo(const TBlitCase& c, std::ostream* os) { *os << c.name; }

class Blit : public testing::TestWithParam<TBlitCase> {};

// Every target pixel: inside the placed picture the back-surface pixel that
// covers it, widened as SDL widens it; outside it untouched.
TEST_P(Blit, FillsEachPixelsSquareAndNothingElse) {
  const TBlitCase& c = GetParam();
  const TSurface surface = NoiseSurface(40, 30, 5);
  constexpr uint32_t kUntouched = 0xA5A5A5A5;
  std::vector<uint32_t> pixels(static_cast<size_t>(c.targetWidth) * c.targetHeight, kUntouched);
  TPixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()),
                      c.targetWidth * c.bytesPerPixel,
                      c.targetWidth,
                      c.targetHeight,
                      c.bytesPerPixel,
                      c.red,
                      c.green,
                      c.blue,
                      c.fixed};
  // Two rectangles that together make the whole surface.
  TRect a = BlitToTarget(surface, {0, 0, 40, 13}, target, c.placement);
  TRect b = BlitToTarget(surface, {0, 13, 40, 30}, target, c.placement);
  const int s = c.placement.Scale;
  int inside = 0;
  for (int y = 0; y < c.targetHeight; ++y)
    for (int x = 0; x < c.targetWidth; ++x) {
      const int sx = x - c.placement.X, sy = y - c.placement.Y;
      const bool covered = sx >= 0 && sy >= 0 && sx < 40 * s && sy < 30 * s;
      uint32_t actual;
      uint32_t expected = kUntouched;
      if (c.bytesPerPixel == 4) {
        actual = pixels[static_cast<size_t>(y) * c.targetWidth + x];
        if (covered) expected = Expected32(surface.Row(sy / s)[sx / s], target);
      } else {
        actual = reinterpret_cast<const uint16_t*>(pixels.data())[y * c.targetWidth + x];
        expected = covered ? surface.Row(sy / s)[sx / s] : 0xA5A5;
      }
      ASSERT_EQ(actual, expected) << "at " << x << "," << y;
      inside += covered;
      // The changed rectangles name exactly the covered pixels.
      const bool named = (x >= a.Left && x < a.Right && y >= a.Top && y < a.Bottom) ||
                         (x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom);
      ASSERT_EQ(named, covered) << "at " << x << "," << y;
    }
  EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Blit,
    testing::Values(
        TBlitCase{"Xrgb8888OneToOne", 4, 16, 8, 0, 0, 40, 30, {0, 0, 1}},
        TBlitCase{"Argb8888OneToOne", 4, 16, 8, 0, 0xFF000000u, 40, 30, {0, 0, 1}},
        TBlitCase{"Argb8888OneToOneOddPlace", 4, 16, 8, 0, 0xFF000000u, 47, 33, {3, 1, 1}},
        TBlitCase{"Argb8888TwiceCentred", 4, 16, 8, 0, 0xFF000000u, 100, 70, {10, 5, 2}},
        TBlitCase{"Xbgr8888ThreeTimes", 4, 0, 8, 16, 0, 130, 95, {4, 2, 3}},
        TBlitCase{"Rgbx8888OneToOne", 4, 24, 16, 8, 0, 50, 40, {5, 5, 1}},
        TBlitCase{"Rgb565Twice", 2, 11, 5, 0, 0, 84, 64, {2, 2, 2}},
        TBlitCase{"WindowSmallerThanThePicture", 4, 16, 8, 0, 0, 30, 20, {-5, -4, 1}}),
    [](const testing::TestParamInfo<TBlitCase>& p) { return p.param.name; });

TEST(Placement, WholeNumbersOnlyCentredOnEveryScreen) {
  struct {
    int w, h;
    TPlacement expected;
  } cases[] = {{640, 480, {0, 0, 1}},      {1024, 768, {192, 144, 1}}, {1280, 960, {0, 0, 2}},
               {1920, 1080, {320, 60, 2}}, {1366, 768, {363, 144, 1}}, {2560, 1440, {320, 0, 3}},
               {600, 400, {-20, -40, 1}}};
  for (const auto& c : cases) {
    const TPlacement p = CentredPlacement(640, 480, c.w, c.h);
    EXPECT_EQ(p.X, c.expected.X) << c.w << "x" << c.h;
    EXPECT_EQ(p.Y, c.expected.Y) << c.w << "x" << c.h;
    EXPECT_EQ(p.Scale, c.expected.Scale) << c.w << "x" << c.h;
  }
}

// A window on SDL's dummy video driver, whose surface is plain memory.
class SurfacePresenter : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 640, 480, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The window's pixels against the back surface filling it, black around
  // it: where the scale is a whole number each pixel's square, elsewhere
  // the whole surface scaled at once (sharp_scale_test checks that scaling).
  void ExpectWindowShows(const TSurface& surface, SDL_Window* window = nullptr) {
    SDL_Surface* shown = SDL_GetWindowSurface(window ? window : window_);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    TPixelTarget layout;
    layout.RedShift = shown->format->Rshift;
    layout.GreenShift = shown->format->Gshift;
    layout.BlueShift = shown->format->Bshift;
    layout.FixedBits = shown->format->Amask;
    const TPlacement p = FilledPlacement(640, 480, shown->w, shown->h);
    std::vector<uint32_t> scaled(static_cast<size_t>(shown->w) * shown->h);
    if (p.Scale == 0) {
      TPixelTarget whole = layout;
      whole.Pixels = reinterpret_cast<uint8_t*>(scaled.data());
      whole.Pitch = shown->w * 4;
      whole.Width = shown->w;
      whole.Height = shown->h;
      TSharpScaler scaler;
      scaler.Layout(640, 480, p);
      scaler.Scale(surface, surface.ClientRect(), whole);
    }
    for (int y = 0; y < shown->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(shown->pixels) + static_cast<size_t>(y) * shown->pitch);
      for (int x = 0; x < shown->w; ++x) {
        const bool inside = x >= p.X && y >= p.Y && x < p.X + p.Width && y < p.Y + p.Height;
        uint32_t expected = 0 | layout.FixedBits;
        if (inside && p.Scale > 0)
          expected = Expected32(surface.Row((y - p.Y) / p.Scale)[(x - p.X) / p.Scale], layout);
        else if (inside)
          expected = scaled[static_cast<size_t>(y) * shown->w + x];
        ASSERT_EQ(row[x], expected) << "window pixel " << x << "," << y;
      }
    }
  }
  SDL_Window* window_ = nullptr;
};

TEST_F(SurfacePresenter, TheWindowShowsEveryFrameAtEverySize) {
  std::mt19937 random(3);
  std::vector<uint8_t> rgb(64 * 48 * 3);
  for (uint8_t& v : rgb) v = static_cast<uint8_t>(random());
  TPictureItem block("block", 64, 48, 0, 0, false, rgb);
  std::vector<uint8_t> backgroundRgb(640 * 480 * 3);
  for (size_t i = 0; i < backgroundRgb.size(); ++i) backgroundRgb[i] = static_cast<uint8_t>(i * 7);
  TPictureItem background("bg", 640, 480, 0, 0, false, backgroundRgb);

  TSurface surface(640, 480);
  TSurfacePresenter presenter(window_, 640, 480);
  for (int frame = 0; frame < 12; ++frame) {
    if (frame == 4) {
      // Full screen on a 1366 x 1024 screen: 1365 x 1024, sharp bilinear.
      SDL_SetWindowSize(window_, 1366, 1024);
      presenter.Invalidate();
    }
    if (frame == 8) {
      // Twice the size, centred.
      SDL_SetWindowSize(window_, 1300, 960);
      presenter.Invalidate();
    }
    background.Draw(surface, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
      block.Draw(surface, static_cast<int>(random() % 700) - 30,
                 static_cast<int>(random() % 520) - 20, 0);
    presenter.Present(surface);
    SCOPED_TRACE("frame " + std::to_string(frame));
    ExpectWindowShows(surface);
    if (HasFatalFailure()) return;
  }
}

TEST_F(SurfacePresenter, OnlyWhatChangedIsDrawnAgain) {
  std::vector<uint8_t> rgb(32 * 32 * 3, 200);
  TPictureItem block("block", 32, 32, 0, 0, false, rgb);
  TSurface surface(640, 480);
  surface.Fill(0);
  TSurfacePresenter presenter(window_, 640, 480);
  presenter.Present(surface);
  // A mark in the window where the next frames change nothing.
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  auto pixel = [&](int x, int y) -> uint32_t& {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shown->pixels) +
                                       static_cast<size_t>(y) * shown->pitch)[x];
  };
  pixel(600, 400) = 0x123456;
  block.Draw(surface, 100, 100, 0);
  presenter.Present(surface);
  EXPECT_EQ(pixel(600, 400), 0x123456u);
  EXPECT_NE(pixel(110, 110), pixel(10, 10));  // the block is there
  // Drawn again the same, a frame changes nothing in the window.
  pixel(110, 110) = 0x123456;
  block.Draw(surface, 100, 100, 0);
  presenter.Present(surface);
  EXPECT_EQ(pixel(110, 110), 0x123456u);
  // After the window was remade, everything is drawn again.
  presenter.Invalidate();
  presenter.Present(surface);
  ExpectWindowShows(surface);
}

// The changes of a frame kept as its drawings are sent as they are, without
// comparing their pixels; a tile sent so is compared again when a later
// change is not the drawings' (here a fill back to the colour it had when
// it was last compared), so the window never keeps a stale tile.
TEST_F(SurfacePresenter, TilesSentWithoutComparingAreComparedAgainLater) {
  std::vector<uint8_t> blackRgb(640 * 480 * 3, 0), blockRgb(16 * 16 * 3, 200);
  TPictureItem black("black", 640, 480, 0, 0, false, blackRgb);
  TPictureItem block("block", 16, 16, 0, 0, true, blockRgb);
  TSurface surface(640, 480);
  TSurfacePresenter presenter(window_, 640, 480);
  surface.Fill(0);
  presenter.Present(surface);
  for (int x : {100, 300}) {
    black.Draw(surface, 0, 0, 0);
    block.Draw(surface, x, 100, 0);
    presenter.Present(surface);
    ExpectWindowShows(surface);
  }
  surface.Fill(0);
  presenter.Present(surface);
  ExpectWindowShows(surface);
}

// While the game is paused no frame comes: a window given a new size (a
// mode switch, a restore) shows the whole last frame at once, drawn again
// from the back surface into the window's new pixels.
TEST_F(SurfacePresenter, ANewSizeShowsTheLastFrameWithoutAnotherFrame) {
  TSdlDisplay display(TPresentMode::Software);
  ASSERT_TRUE(display.Initialize(false)) << display.LastError();
  TSurface& surface = display.Surface();
  const TSurface noise = NoiseSurface(640, 480, 5);
  for (int y = 0; y < 480; ++y) std::copy_n(noise.Row(y), 640, surface.WritableRow(y));
  display.Flip();
  ExpectWindowShows(surface, display.Window());
  for (const auto& [w, h] : {std::pair{1366, 1024}, std::pair{1024, 768}}) {
    SDL_SetWindowSize(display.Window(), w, h);
    SDL_WindowEvent event{};
    event.type = SDL_WINDOWEVENT;
    event.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.data1 = w;
    event.data2 = h;
    display.WindowEvent(event);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ExpectWindowShows(surface, display.Window());
    if (HasFatalFailure()) return;
  }
}

TEST(PresentChoice, SoftwareRasterisersAreKnownByTheirOpenGlName) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                           "Mesa DRI swrast", "SwiftShader Device (LLVM 10.0.0)", "GDI Generic"})
    EXPECT_TRUE(IsSoftwareRasteriser(name)) << name;
  for (const char* name : {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)",
                           "Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                           "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl (Mesa 22.3)", ""})
    EXPECT_FALSE(IsSoftwareRasteriser(name)) << name;
}

TEST(PresentChoice, ModesAndDriversWithoutAGraphicsCard) {
  EXPECT_EQ(ParsePresentMode("auto"), TPresentMode::Auto);
  EXPECT_EQ(ParsePresentMode("gpu"), TPresentMode::Gpu);
  EXPECT_EQ(ParsePresentMode("software"), TPresentMode::Software);
  EXPECT_FALSE(ParsePresentMode("GPU").has_value());
  EXPECT_FALSE(MayHaveGpu("dummy"));
  EXPECT_FALSE(MayHaveGpu("offscreen"));
  EXPECT_TRUE(MayHaveGpu("windows"));
}

}  // namespace
}  // namespace felohop
