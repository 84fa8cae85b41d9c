#include "engine/image_list.h"

#include <gtest/gtest.h>

namespace felohop {
namespace {

// A 3 x 2 grid of 2 x 2 patterns; pattern i is filled with red = 10 * (i + 1),
// except pattern 4, which is pure green (the key), and pattern 5, whose first
// pixel is a green that only folds onto the key in 16 bits.
std::vector<uint8_t> GridSheet() {
  std::vector<uint8_t> rgb(6 * 4 * 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const int pattern = (y / 2) * 3 + x / 2;
      uint8_t* p = &rgb[(y * 6 + x) * 3];
      p[0] = static_cast<uint8_t>(10 * (pattern + 1));
      if (pattern == 4) p[0] = 0, p[1] = 255, p[2] = 0;
    }
  uint8_t* nearKey = &rgb[(2 * 6 + 4) * 3];
  nearKey[0] = 0, nearKey[1] = 254, nearKey[2] = 1;
  return rgb;
}

TEST(PictureItem, PatternsAreCutRowByRowAndCounted) {
  TPictureItem item("grid", 6, 4, 2, 2, true, GridSheet());
  EXPECT_EQ(item.PatternTotal(), 6);
  EXPECT_EQ(item.Width(), 2);
  TSurface surface(4, 4);
  surface.Fill(0xFFFF);
  item.Draw(surface, 1, 1, 3);  // row 1, column 0: red 40
  EXPECT_EQ(surface.Row(1)[1], Rgb565(40, 0, 0));
  EXPECT_EQ(surface.Row(2)[2], Rgb565(40, 0, 0));
  EXPECT_EQ(surface.Row(0)[0], 0xFFFF);
  EXPECT_EQ(surface.Row(3)[3], 0xFFFF);
}

TEST(PictureItem, OnlyPureGreenIsLeftOutOfATransparentPicture) {
  TPictureItem item("grid", 6, 4, 2, 2, true, GridSheet());
  TSurface surface(2, 2);
  surface.Fill(0x1234);
  item.Draw(surface, 0, 0, 4);
  EXPECT_EQ(surface.Row(0)[0], 0x1234);
  item.Draw(surface, 0, 0, 5);
  EXPECT_EQ(surface.Row(0)[0], Rgb565(0, 254, 1));  // same 16-bit colour as the key, still drawn
  EXPECT_EQ(surface.Row(1)[1], Rgb565(60, 0, 0));
}

TEST(PictureItem, OpaquePictureDrawsTheKeyColourToo) {
  TPictureItem item("grid", 6, 4, 2, 2, false, GridSheet());
  TSurface surface(2, 2);
  item.Draw(surface, 0, 0, 4);
  EXPECT_EQ(surface.Row(0)[0], Rgb565(0, 255, 0));
}

TEST(PictureItem, PatternOutsideTheRangeDrawsNothing) {
  TPictureItem item("grid", 6, 4, 2, 2, false, GridSheet());
  TSurface surface(2, 2);
  surface.Fill(7);
  for (int pattern : {-1, 6, 64}) item.Draw(surface, 0, 0, pattern);
  EXPECT_EQ(surface.Pixels(), std::vector<uint16_t>(4, 7));
}

TEST(PictureItem, DrawingIsClippedAtEveryEdge) {
  TPictureItem item("whole", 6, 4, 0, 0, false, GridSheet());
  EXPECT_EQ(item.PatternTotal(), 1);
  EXPECT_EQ(item.Height(), 4);
  for (auto [x, y] : {std::pair{-5, -3}, {3, 3}, {-6, 0}, {4, 4}, {-100, 100}}) {
    TSurface surface(4, 4);
    item.Draw(surface, x, y, 0);  // must not write outside the surface
  }
  TSurface surface(4, 4);
  item.Draw(surface, -5, -3, 0);
  EXPECT_EQ(surface.Row(0)[0], Rgb565(60, 0, 0));  // sheet pixel (5, 3), in pattern 5 of the grid
  EXPECT_EQ(surface.Row(0)[1], 0);
}

TEST(PictureItem, SheetDataOfTheWrongSizeIsRefused) {
  EXPECT_THROW(TPictureItem("bad", 6, 4, 2, 2, false, std::vector<uint8_t>(10)), TListError);
}

TEST(NamedList, FindsByNameAndRaisesForAMissingName) {
  TDXWaveList list("MainForm.DXWaveList");
  auto wave = std::make_unique<TWaveItem>();
  wave->Name = "pop";
  wave->Channels = 2;
  wave->Bits = 16;
  wave->Data.resize(4 * 15000);
  list.Add(std::move(wave));
  EXPECT_EQ(list.Find("pop").Frames(), 15000);
  try {
    list.Find("boing");
    FAIL();
  } catch (const TListError& e) {
    EXPECT_NE(std::string(e.what()).find("MainForm.DXWaveList"), std::string::npos);
  }
}

}  // namespace
}  // namespace felohop
