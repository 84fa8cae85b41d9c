// How the actors that draw themselves appear: every pattern of the coloured
// test pictures is one colour of its own, so a pixel tells what was drawn.
#include <gtest/gtest.h>

#include <string>

#include "game/tests/actor_fixture.h"
#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::TDrawnPattern;
using testing::WhatIsDrawn;

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    field.CreateActors();
    F().SpriteEngine.SetSurface(&field.Display.Surface());
    field.Display.Surface().Fill(0);
  }
  TMainForm& F() { return field.F(); }
  TDrawnPattern At(int x, int y) { return WhatIsDrawn(field.Display.Surface().Row(y)[x]); }
  void Draw() {
    field.Display.Surface().Fill(0);
    F().SpriteEngine.Draw();
  }
  testing::TField field{testing::ColouredAssets()};
};

struct TShakeCase {
  int Shake;
  int ShakeDir;
  int OffsetY;  // where the top row lands relative to Y; 99 for not drawn
};

class RenderCloud : public Render, public ::testing::WithParamInterface<TShakeCase> {};

TEST_P(RenderCloud, WobblesByItsShakeOffsets) {
  const TShakeCase& c = GetParam();
  auto* cloud = TSprite::Create<TCloudSprite>(&F().SpriteEngine);
  cloud->X = 100.7;
  cloud->Y = 200.9;
  cloud->FramePos = 2;
  cloud->Shake = c.Shake;
  cloud->ShakeDir = c.ShakeDir;
  Draw();
  if (c.OffsetY == 99) {
    for (int y = 195; y < 240; ++y) EXPECT_EQ(At(110, y).Picture, "") << y;
    return;
  }
  const int top = 200 + c.OffsetY;
  EXPECT_EQ(At(100, top).Picture, "cloud");
  EXPECT_EQ(At(100, top).Pattern, 2);
  EXPECT_EQ(At(99, top).Picture, "");
  EXPECT_EQ(At(100, top - 1).Picture, "");
}

INSTANTIATE_TEST_SUITE_P(All, RenderCloud,
                         ::testing::Values(TShakeCase{0, 1, 0}, TShakeCase{1, 1, 1},
                                           TShakeCase{2, 1, -1}, TShakeCase{3, -1, -2},
                                           TShakeCase{4, -1, 2}, TShakeCase{5, 1, 99}));

TEST_F(Render, MultiplierShowsTheTimesSignThenTheDigits) {
  auto* point = TSprite::Create<TPointSprite>(&F().SpriteEngine);
  point->X = 100.6;
  point->Y = 50.2;
  point->Value = 12;
  Draw();
  const std::string read =
      testing::ReadCells(field.Display.Surface(), 100, 50, 4, 12, "number", '0');
  EXPECT_EQ(read, ":12.");  // pattern 10 reads as the character after '9'
  // At x 0 or less its empty box is off the surface: nothing is drawn.
  point->X = 0;
  Draw();
  EXPECT_EQ(At(12, 50).Picture, "");
}

TEST_F(Render, TumblingCatIsDrawnOffItsBox) {
  TFeloSprite& cat = field.Fly(200.5, 100.5, 4, -10);
  cat.VY = 5;
  cat.Bounce(100, 8);  // tumbling, pattern 1 of "felolr"
  Draw();
  EXPECT_EQ(At(196, 108).Picture, "felolr");
  EXPECT_EQ(At(196, 108).Pattern, 1);
  EXPECT_EQ(At(195, 108).Picture, "");
  EXPECT_EQ(At(196, 107).Picture, "");
  // Out of play a cat is not drawn at all.
  cat.State = TCatState::Inactive;
  Draw();
  EXPECT_EQ(At(196, 108).Picture, "");
}

}  // namespace
}  // namespace felohop
