// Drawing through the runs of a transparent picture, the tiles a surface
// remembers, and frames that are only drawn again where their drawings
// changed: each checked against plain pixel-by-pixel drawing.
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

TEST(TileMask, AddsTheTilesWhoseValuesDifferInEitherHalf) {
  // 70 tiles a row: 64 in the first word, then a tail that is not a
  // multiple of the values compared at once.
  TTileMask mask(70 * T, 2 * T);
  std::vector<uint64_t> a(70 * 2, 0x0123456789ABCDEFu), b = a;
  const std::vector<std::pair<int, uint64_t>> changes = {
      {0, uint64_t{1}},         // low half only
      {3, uint64_t{1} << 40},   // high half only
      {63, ~uint64_t{0}},       // the first word's last tile
      {64, uint64_t{1} << 63},  // the second word's first tile
      {69, uint64_t{2}},        // the last tile of the row
      {70 + 33, uint64_t{4}},   // row 1
  };
  for (const auto& [tile, flip] : changes) b[static_cast<size_t>(tile)] ^= flip;
  mask.Set(10, 1);  // set before: stays set
  mask.AddDiffering(a.data(), b.data());
  std::vector<std::pair<int, int>> tiles;
  mask.ForEachRun([&](int row, int first, int end) {
    for (int column = first; column < end; ++column) tiles.emplace_back(column, row);
  });
  const std::vector<std::pair<int, int>> expected = {{0, 0},  {3, 0},  {63, 0}, {64, 0},
                                                     {69, 0}, {10, 1}, {33, 1}};
  EXPECT_EQ(tiles, expected);
}

TEST(SurfaceChanges, AreTheTilesWrittenSinceTheDisplayLooked) {
  const std::vector<uint8_t> rgb = HoleySheet(20, 10, 3);
  TPictureItem item("sprite", 20, 10, 0, 0, true, rgb);
  TSurface surface(8 * T, 8 * T);
  EXPECT_TRUE(surface.Changes().Test(3, 3));  // a new surface is all new
  surface.ClearChanges();
  // The 20 x 10 sprite from the middle of tile (2, 1): three or four tiles
  // wide, two high; the tiles marked are those under the smallest rectangle
  // that holds the pixels it draws.
  const int x = 2 * T + T / 2, y = T + T / 2;
  item.Draw(surface, x, y, 0);
  TRect drawn{1000, 1000, -1, -1};
  for (int py = 0; py < 10; ++py)
    for (int px = 0; px < 20; ++px) {
      const uint8_t* p = &rgb[(static_cast<size_t>(py) * 20 + px) * 3];
      if (p[0] == 0 && p[1] == 255 && p[2] == 0) continue;
      drawn = {std::min(drawn.Left, x + px), std::min(drawn.Top, y + py),
               std::max(drawn.Right, x + px + 1), std::max(drawn.Bottom, y + py + 1)};
    }
  std::vector<std::pair<int, int>> tiles, expected;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      if (surface.Changes().Test(column, row)) tiles.emplace_back(column, row);
      if (Overlaps({column * T, row * T, (column + 1) * T, (row + 1) * T}, drawn))
        expected.emplace_back(column, row);
    }
  EXPECT_EQ(tiles, expected);
  EXPECT_GE(expected.size(), 4u);
  surface.ClearChanges();
  item.Draw(surface, -40, 0, 0);  // wholly outside: marks nothing
  EXPECT_TRUE(surface.Changes().Empty());
}

// Frames as the game draws them: a background over the whole surface, then
// sprites; each frame is the last one with a few changes (a sprite moved,
// two swapped in Z order, one gone, one more, another pattern), now and
// then another background, a fill, a frame nobody reads, or drawings after
// the frame was read. Whenever the surface is read it must equal the frame
// drawn pixel by pixel in full, and every tile whose pixels differ from
// the last read must be among the changes.
TEST(KeptFrames, EveryReadFrameEqualsTheFrameDrawnInFullAndItsChangesCoverWhatDiffers) {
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
  struct TPlaced {
    bool Block;
    int X, Y, Pattern;
  };

  std::mt19937 random(42);
  auto place = [&] {
    return TPlaced{random() % 4 == 0, static_cast<int>(random() % 130) - 30,
                   static_cast<int>(random() % 90) - 20, static_cast<int>(random() % 4)};
  };
  std::vector<TPlaced> placed;
  for (int i = 0; i < 6; ++i) placed.push_back(place());
  TSurface surface(kW, kH);
  std::vector<uint16_t> expected(kW * kH), lastRead(kW * kH);
  int which = 0;
  auto draw = [&](const TPlaced& p) {
    if (p.Block) {
      block.Draw(surface, p.X, p.Y, 0);
      DrawByPixel(expected, kW, kH, blockRgb, 8, 8, 8, false, p.X, p.Y, 0);
    } else {
      sprites.Draw(surface, p.X, p.Y, p.Pattern);
      DrawByPixel(expected, kW, kH, spriteRgb, 40, 20, 10, true, p.X, p.Y, p.Pattern);
    }
  };
  int unchangedTiles = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const uint32_t change = random() % 8;
    if (!placed.empty() && change == 0) placed[random() % placed.size()] = place();
    if (placed.size() > 1 && change == 1) std::swap(placed[0], placed[random() % placed.size()]);
    if (!placed.empty() && change == 2) placed.erase(placed.begin() + random() % placed.size());
    if (placed.size() < 9 && change == 3) placed.push_back(place());
    if (!placed.empty() && change == 4) placed[random() % placed.size()].Pattern ^= 1;
    if (random() % 12 == 0) which ^= 1;
    if (random() % 40 == 0) {
      surface.Fill(0x1234);  // the pixels no longer hold the last frame
      expected.assign(expected.size(), 0x1234);
    }
    pictures[which]->Draw(surface, 0, 0, 0);
    DrawByPixel(expected, kW, kH, backgrounds[which], kW, kW, kH, false, 0, 0, 0);
    for (const TPlaced& p : placed) draw(p);
    if (random() % 6 == 0) continue;  // nobody reads this frame
    ASSERT_EQ(surface.Pixels(), expected) << "frame " << frame;
    if (random() % 10 == 0) {
      draw(place());  // drawn over the read frame
      ASSERT_EQ(surface.Pixels(), expected) << "frame " << frame << ", drawn after reading";
    }
    for (int row = 0; row < kH / T; ++row)
      for (int column = 0; column < kW / T; ++column) {
        bool differs = false;
        for (int y = row * T; y < (row + 1) * T; ++y)
          for (int x = column * T; x < (column + 1) * T; ++x)
            differs |= expected[y * kW + x] != lastRead[y * kW + x];
        ASSERT_TRUE(!differs || surface.Changes().Test(column, row))
            << "frame " << frame << ", tile " << column << "," << row;
        unchangedTiles += !surface.Changes().Test(column, row);
      }
    surface.ClearChanges();
    lastRead = expected;
  }
  EXPECT_GT(unchangedTiles, 600 * 96 / 4);  // most tiles were left alone
}

// A sprite's pattern that is transparent over whole tiles of its box
// (here two squares on a diagonal) neither redraws nor reports them when
// it moves: only the tiles whose pixels can differ are changes, and those
// changes are the surface's own verdict (ChangesKeyed) until pixels are
// written some other way.
TEST(KeptFrames, TilesWhereASpriteDrawsNothingAreNotChanges) {
  std::vector<uint8_t> bgRgb(6 * T * 4 * T * 3, 50), diagonalRgb(2 * T * 2 * T * 3);
  for (int y = 0; y < 2 * T; ++y)
    for (int x = 0; x < 2 * T; ++x) {
      uint8_t* p = &diagonalRgb[(static_cast<size_t>(y) * 2 * T + x) * 3];
      const bool drawn = (x < T) == (y < T);
      p[0] = drawn ? 220 : 0, p[1] = drawn ? 30 : 255, p[2] = drawn ? 90 : 0;
    }
  TPictureItem background("bg", 6 * T, 4 * T, 0, 0, false, bgRgb);
  TPictureItem diagonal("diagonal", 2 * T, 2 * T, 0, 0, true, diagonalRgb);
  TSurface surface(6 * T, 4 * T);
  auto frame = [&](int x) {
    surface.ClearChanges();
    background.Draw(surface, 0, 0, 0);
    diagonal.Draw(surface, x, T, 0);
    std::vector<std::pair<int, int>> tiles;
    surface.Changes().ForEachRun([&](int row, int first, int end) {
      for (int column = first; column < end; ++column) tiles.emplace_back(column, row);
    });
    return tiles;
  };
  frame(T);
  EXPECT_FALSE(surface.ChangesKeyed());  // the first frame: every tile is new
  // One tile to the right: its squares leave tiles (1, 1) and (2, 2) and
  // take (2, 1) and (3, 2); (1, 2) and (3, 1), in its boxes, hold nothing of it.
  const std::vector<std::pair<int, int>> moved = {{1, 1}, {2, 1}, {2, 2}, {3, 2}};
  EXPECT_EQ(frame(2 * T), moved);
  EXPECT_TRUE(surface.ChangesKeyed());
  EXPECT_EQ(surface.Row(T)[2 * T], Rgb565(220, 30, 90));
  EXPECT_EQ(surface.Row(T)[3 * T], Rgb565(50, 50, 50));
  EXPECT_EQ(surface.Row(2 * T)[2 * T], Rgb565(50, 50, 50));
  EXPECT_EQ(surface.Row(2 * T)[3 * T], Rgb565(220, 30, 90));
  EXPECT_TRUE(frame(2 * T).empty());
  // Written by hand: no longer the surface's own verdict.
  surface.WritableRow(0)[0] = 0;
  surface.Touch({0, 0, 1, 1});
  EXPECT_FALSE(surface.ChangesKeyed());
  surface.ClearChanges();
  EXPECT_TRUE(surface.ChangesKeyed());
}

// The drawings of a tile are compared in order: two sprites that swap
// places in the drawing order change the tile though each is drawn where
// it was, and a frame drawn again the same changes nothing.
TEST(KeptFrames, TilesChangeWhenTheirDrawingsDifferInOrderOrPlace) {
  std::vector<uint8_t> bgRgb(16 * 8 * 3, 50), aRgb(8 * 8 * 3, 200), bRgb(8 * 8 * 3, 10);
  TPictureItem background("bg", 16, 8, 0, 0, false, bgRgb);
  TPictureItem a("a", 8, 8, 0, 0, true, aRgb), b("b", 8, 8, 0, 0, true, bRgb);
  TSurface surface(16, 8);
  auto frame = [&](std::initializer_list<std::pair<const TPictureItem*, int>> drawings) {
    surface.ClearChanges();
    background.Draw(surface, 0, 0, 0);
    for (auto [picture, x] : drawings) picture->Draw(surface, x, 0, 0);
    return std::pair{surface.Changes().Test(0, 0), surface.Changes().Test(1, 0)};
  };
  frame({{&a, 0}, {&b, 0}});
  EXPECT_EQ(frame({{&a, 0}, {&b, 0}}), std::pair(false, false));
  EXPECT_EQ(frame({{&b, 0}, {&a, 0}}), std::pair(true, false));
  EXPECT_EQ(surface.Row(0)[0], Rgb565(200, 200, 200));
  EXPECT_EQ(frame({{&b, 0}, {&a, 8}}), std::pair(true, true));
  EXPECT_EQ(surface.Row(0)[0], Rgb565(10, 10, 10));
  EXPECT_EQ(surface.Row(0)[8], Rgb565(200, 200, 200));
}

}  // namespace
}  // namespace felohop
