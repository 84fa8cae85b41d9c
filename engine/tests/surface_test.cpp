// Drawing through the runs of a transparent picture, the tiles a surface
// remembers, and the background that is only restored where it was drawn
// over: each checked against plain pixel-by-pixel drawing.
#include "engine/surface.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/image_list.h"

namespace felohop {
namespace {

// A sheet with holes of every shape: a pixel is the key where a hash says
// so, so rows hold runs of all lengths, and some rows are all key or all drawn.
std::vector<uint8_t> HoleySheet(int width, int height, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const int kind = static_cast<int>(random() % 4);  // 0 all key, 1 all drawn, else mixed
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      const bool key = kind == 0 || (kind > 1 && random() % 3 == 0);
      if (key) {
        p[0] = 0, p[1] = 255, p[2] = 0;
      } else {
        p[0] = static_cast<uint8_t>(random());
        p[1] = static_cast<uint8_t>(random() % 250);
        p[2] = static_cast<uint8_t>(random());
      }
    }
  }
  return rgb;
}

// What drawing a pattern must do, one pixel at a time.
void DrawByPixel(std::vector<uint16_t>& out, int outWidth, int outHeight,
                 const std::vector<uint8_t>& rgb, int sheetWidth, int patternWidth,
                 int patternHeight, bool transparent, int x, int y, int pattern) {
  const int columns = sheetWidth / patternWidth;
  const int sx = (pattern % columns) * patternWidth, sy = (pattern / columns) * patternHeight;
  for (int py = 0; py < patternHeight; ++py)
    for (int px = 0; px < patternWidth; ++px) {
      const int dx = x + px, dy = y + py;
      if (dx < 0 || dy < 0 || dx >= outWidth || dy >= outHeight) continue;
      const uint8_t* p = &rgb[(static_cast<size_t>(sy + py) * sheetWidth + sx + px) * 3];
      if (transparent && p[0] == 0 && p[1] == 255 && p[2] == 0) continue;
      out[static_cast<size_t>(dy) * outWidth + dx] = Rgb565(p[0], p[1], p[2]);
    }
}

TEST(SpanDrawing, MatchesPixelByPixelKeyingAtEveryClip) {
  const std::vector<uint8_t> rgb = HoleySheet(40, 20, 7);
  TPictureItem item("holey", 40, 20, 20, 10, true, rgb);
  ASSERT_EQ(item.PatternTotal(), 4);
  for (int pattern = 0; pattern < 4; ++pattern)
    for (int x : {-25, -19, -7, 0, 3, 17, 29, 30})
      for (int y : {-11, -9, -3, 0, 8, 15, 16}) {
        TSurface surface(30, 16);
        surface.Fill(0x5555);
        std::vector<uint16_t> expected(30 * 16, 0x5555);
        item.Draw(surface, x, y, pattern);
        DrawByPixel(expected, 30, 16, rgb, 40, 20, 10, true, x, y, pattern);
        ASSERT_EQ(surface.Pixels(), expected) << "pattern " << pattern << " at " << x << "," << y;
      }
}

constexpr int T = TTileMask::kTile;

TEST(TileMask, RunsFollowTheTilesAPixelRectangleTouchesAcrossWords) {
  // 70 tiles a row: the runs cross from the first 64-bit word into the second.
  TTileMask mask(70 * T, 3 * T);
  mask.AddPixels({T - 1, 0, T + 1, 1});                // tiles 0 and 1 of row 0
  mask.AddPixels({60 * T, T + 1, 66 * T, 3 * T - 1});  // tiles 60 to 65 of rows 1 and 2
  mask.AddPixels({69 * T + 3, 2 * T, 70 * T, 2 * T + 1});
  mask.AddPixels({5, 5, 5, 30});  // empty: nothing
  std::vector<std::tuple<int, int, int>> runs;
  mask.ForEachRun([&](int row, int first, int end) { runs.emplace_back(row, first, end); });
  const std::vector<std::tuple<int, int, int>> expected = {
      {0, 0, 2}, {1, 60, 66}, {2, 60, 66}, {2, 69, 70}};
  EXPECT_EQ(runs, expected);
  EXPECT_TRUE(mask.Test(64, 1));
  EXPECT_FALSE(mask.Test(66, 1));
}

TEST(SurfaceChanges, AreTheTilesWrittenSinceTheDisplayLooked) {
  const std::vector<uint8_t> rgb = HoleySheet(20, 10, 3);
  TPictureItem item("sprite", 20, 10, 0, 0, true, rgb);
  TSurface surface(8 * T, 8 * T);
  EXPECT_TRUE(surface.Changes().Test(3, 3));  // a new surface is all new
  surface.ClearChanges();
  // The 20 x 10 sprite from the middle of tile (2, 1): three or four tiles
  // wide, two high.
  const int x = 2 * T + T / 2, y = T + T / 2;
  item.Draw(surface, x, y, 0);
  std::vector<std::pair<int, int>> tiles, expected;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      if (surface.Changes().Test(column, row)) tiles.emplace_back(column, row);
      if (column * T < x + 20 && (column + 1) * T > x && row * T < y + 10 && (row + 1) * T > y)
        expected.emplace_back(column, row);
    }
  EXPECT_EQ(tiles, expected);
  EXPECT_GE(expected.size(), 4u);
  surface.ClearChanges();
  item.Draw(surface, -40, 0, 0);  // wholly outside: marks nothing
  EXPECT_TRUE(surface.Changes().Empty());
}

// Frames as the game draws them: a background over the whole surface, then
// sprites anywhere, now and then another background or a fill. After every
// frame the surface must equal the same frame drawn pixel by pixel in full.
TEST(BackdropRestore, EveryFrameEqualsTheFrameDrawnInFull) {
  constexpr int kW = 96, kH = 64;
  std::vector<std::vector<uint8_t>> backgrounds;
  std::vector<std::unique_ptr<TPictureItem>> pictures;
  for (uint32_t i = 0; i < 2; ++i) {
    backgrounds.push_back(HoleySheet(kW, kH, 100 + i));
    pictures.push_back(std::make_unique<TPictureItem>("bg", kW, kH, 0, 0, false, backgrounds[i]));
  }
  const std::vector<uint8_t> spriteRgb = HoleySheet(40, 20, 9);
  TPictureItem sprites("sprites", 40, 20, 20, 10, true, spriteRgb);
  const std::vector<uint8_t> blockRgb = HoleySheet(8, 8, 11);
  TPictureItem block("block", 8, 8, 0, 0, false, blockRgb);

  std::mt19937 random(42);
  TSurface surface(kW, kH);
  for (int frame = 0; frame < 300; ++frame) {
    std::vector<uint16_t> expected(kW * kH);
    const int which = random() % 10 == 0 ? 1 : 0;
    if (random() % 25 == 0) surface.Fill(0x1234);  // forgets the background
    pictures[which]->Draw(surface, 0, 0, 0);
    DrawByPixel(expected, kW, kH, backgrounds[which], kW, kW, kH, false, 0, 0, 0);
    const int count = static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) {
      const int x = static_cast<int>(random() % 130) - 30, y = static_cast<int>(random() % 90) - 20;
      if (random() % 4 == 0) {
        block.Draw(surface, x, y, 0);
        DrawByPixel(expected, kW, kH, blockRgb, 8, 8, 8, false, x, y, 0);
      } else {
        const int pattern = static_cast<int>(random() % 4);
        sprites.Draw(surface, x, y, pattern);
        DrawByPixel(expected, kW, kH, spriteRgb, 40, 20, 10, true, x, y, pattern);
      }
    }
    ASSERT_EQ(surface.Pixels(), expected) << "frame " << frame;
  }
}

}  // namespace
}  // namespace felohop
