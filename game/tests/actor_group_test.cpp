// The carriers and the trampoline: blows, crushing, the bounce animation,
// power-ups and putting the field back.
#include <gtest/gtest.h>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

using testing::TField;

class Group : public ::testing::Test {
 protected:
  void SetUp() override { field.CreateActors(); }
  TMainForm& F() { return field.F(); }
  TLeftOyaSprite& Left() { return *F().LeftOya; }
  TRightOyaSprite& Right() { return *F().RightOya; }
  TTrampolineSprite& Tramp() { return *F().Trampoline; }
  TField field;
};

TEST_F(Group, StartsInItsPlaces) {
  EXPECT_EQ(Left().X, 280);
  EXPECT_EQ(Left().Y, 413);
  EXPECT_EQ(Right().AbsX(), 280 + 86);
  EXPECT_EQ(Right().AbsY(), 412);
  EXPECT_EQ(Tramp().X, 305);
  EXPECT_EQ(Tramp().Y, 432);
  EXPECT_EQ(Tramp().Z(), 50);
  EXPECT_EQ(F().TrampolineBack->X, 306);
  EXPECT_EQ(F().TrampolineBack->Z(), 12);
  EXPECT_EQ(Left().FrameSpeed, 0.1);
}

TEST_F(Group, WaitingCarrierStartsInItsSixtyFourthMoveAndCentresThePointer) {
  F().LastMouseX = 17;
  field.Move(63);
  EXPECT_EQ(Left().State, 0);
  field.Move(1);
  EXPECT_EQ(Left().State, 1);
  EXPECT_EQ(F().LastMouseX, 320);
}

TEST_F(Group, CarriersWalkOnlyWhileTheyMove) {
  Left().State = 1;
  field.Move(3);
  const double still = Left().FramePos;
  field.Move(3);
  EXPECT_EQ(Left().FramePos, still);
  EXPECT_EQ(Right().FramePos, Right().FramePos);
  field.PlaceGroup(200);
  field.Move(1);
  EXPECT_NE(Left().FramePos, still);
  EXPECT_EQ(Left().LastX, 200);
  EXPECT_EQ(Right().LastX, 286);
}

TEST_F(Group, StruckCarrierPlaysOnceAndWalksAgainInTheFifthMove) {
  Left().State = 1;
  Left().Hit(0);
  EXPECT_EQ(Left().State, 2);
  EXPECT_EQ(Left().Sheet, &F().FeloData.Find("oyal2"));
  EXPECT_FALSE(Left().FrameLoop);
  field.Move(4);
  EXPECT_EQ(Left().State, 2);
  field.Move(1);
  EXPECT_EQ(Left().State, 1);
  EXPECT_EQ(Left().Sheet, &F().FeloData.Find("oyal"));
  EXPECT_TRUE(Left().FrameLoop);
  EXPECT_EQ(Left().FrameSpeed, 0.05);
}

TEST_F(Group, CrushedLeftCarrierGetsUpInItsFourteenthMove) {
  Left().State = 1;
  field.PlaceGroup(123.7);
  Left().Hit(5);
  EXPECT_EQ(Left().State, 3);
  field.Move(13);
  EXPECT_EQ(Left().State, 3);
  field.Move(1);
  EXPECT_EQ(Left().State, 2);
  EXPECT_EQ(Left().FrameSpeed, 0.05);
  EXPECT_EQ(F().LastMouseX, 123);
}

struct TWeightCase {
  const char* Where;
  int LeftState;
  int RightState;
};

class GroupWeight : public Group, public ::testing::WithParamInterface<TWeightCase> {};

TEST_P(GroupWeight, CrushesTheCarriersItReaches) {
  Left().State = 1;
  Right().State = 1;
  const std::string where = GetParam().Where;
  if (where == "tramp") Tramp().Bounce(5);
  if (where == "right") Right().Hit(5);
  if (where == "left") Left().Hit(5);
  EXPECT_EQ(Left().State, GetParam().LeftState);
  EXPECT_EQ(Right().State, GetParam().RightState);
  if (where == "tramp") {
    EXPECT_EQ(Tramp().State, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(All, GroupWeight,
                         ::testing::Values(TWeightCase{"tramp", 3, 3}, TWeightCase{"right", 4, 3},
                                           TWeightCase{"left", 3, 1}),
                         [](const auto& p) { return std::string(p.param.Where); });

TEST_F(Group, ArrangedByTheRightCarrierTheLeftOneWalksAgainWithoutItsStruckPicture) {
  Left().State = 1;
  Right().Hit(5);
  field.Move(14);
  EXPECT_EQ(Left().State, 1);
  EXPECT_EQ(Right().State, 2);
  field.Move(5);
  EXPECT_EQ(Right().State, 1);
}

TEST_F(Group, TrampolineBounceRunsOnceAndRestsInTheThirteenthMove) {
  Tramp().Bounce(0);
  EXPECT_EQ(Tramp().State, 2);
  EXPECT_EQ(Tramp().FramePos, 1);
  EXPECT_EQ(Tramp().FrameSpeed, 0.03);
  field.Move(12);
  EXPECT_EQ(Tramp().State, 2);
  field.Move(1);
  EXPECT_EQ(Tramp().State, 1);
  EXPECT_EQ(Tramp().FramePos, 0);
}

struct TPowerCase {
  int Held;
  int Kind;
  int32_t Points;
  int32_t WantScore;
  int WantSpan;
  int WantRightX;
  const char* WantBack;
};

class GroupPowerUp : public Group, public ::testing::WithParamInterface<TPowerCase> {};

TEST_P(GroupPowerUp, ScoresAndShapesTheTrampoline) {
  const TPowerCase& c = GetParam();
  Tramp().SetPowerUp(c.Held, 0);
  F().Score = 0;
  field.PlaceGroup(100);
  Tramp().SetPowerUp(c.Kind, c.Points);
  EXPECT_EQ(F().Score, c.WantScore);
  EXPECT_EQ(Tramp().PowerUp, c.Kind);
  EXPECT_EQ(Tramp().Span, c.WantSpan);
  EXPECT_EQ(Right().X, c.WantRightX);
  EXPECT_EQ(F().TrampolineBack->Sheet, &F().FeloData.Find(c.WantBack));
  EXPECT_EQ(Tramp().Sheet, &F().FeloData.Find(c.WantSpan == 113 ? "wide" : "tramp"));
  EXPECT_EQ(Left().X, 100);  // the group stays where it is
  EXPECT_EQ(Tramp().X, 125);
}

INSTANTIATE_TEST_SUITE_P(All, GroupPowerUp,
                         ::testing::Values(TPowerCase{0, 4, 1000, 1000, 113, 118, "wideu"},
                                           TPowerCase{4, 4, 2000, 4000, 113, 118, "wideu"},
                                           TPowerCase{4, 1, 1000, 1000, 81, 86, "trampu"},
                                           TPowerCase{2, 2, 3000, 6000, 81, 86, "trampu"},
                                           TPowerCase{4, 0, 0, 0, 81, 86, "trampu"}));

TEST_F(Group, PowerUpsReachOnlyTheCatsInPlay) {
  TFeloSprite& cat = field.Fly(300, 100, 1, -3);
  Tramp().SetPowerUp(2, 1000);
  EXPECT_EQ(cat.PowerUp, 2);
  EXPECT_EQ(cat.HelmetHits, 10);
  EXPECT_EQ(F().Felo2->PowerUp, 0);
  Tramp().SetPowerUp(0, 0);
  EXPECT_EQ(cat.PowerUp, 0);
  EXPECT_EQ(cat.Sheet, &F().FeloData.Find("felo"));
}

TEST_F(Group, ResetRoundPutsEverythingBack) {
  TFeloSprite& cat = field.Fly(100, 100, 4, -3);
  cat.SetPowerUp(1);
  TSprite* bubble = cat.Bubble;
  F().Felo2->State = 3;
  Tramp().SetPowerUp(4, 0);
  field.PlaceGroup(400);
  Left().Hit(5);
  F().LaunchCloud();
  F().LaunchCloud();
  TCloudSprite* cloud = F().CloudList[0];
  F().ResetRound();
  EXPECT_EQ(cat.State, 1);
  EXPECT_EQ(cat.X, 325);
  EXPECT_EQ(cat.Y, 376);
  EXPECT_EQ(cat.Bubble, nullptr);
  EXPECT_TRUE(bubble->Doomed);
  EXPECT_EQ(F().Felo2->State, 0);
  EXPECT_TRUE(F().CloudList.empty());
  EXPECT_TRUE(cloud->Doomed);
  EXPECT_EQ(Tramp().Span, 81);
  EXPECT_EQ(Right().X, 86);
  EXPECT_EQ(Left().X, 280);
  EXPECT_EQ(Left().State, 0);
  EXPECT_EQ(Left().Timer, 0);
  EXPECT_EQ(Left().Sheet, &F().FeloData.Find("oyal"));
  EXPECT_EQ(Left().FrameSpeed, 0.05);
  EXPECT_EQ(Right().State, 0);
  EXPECT_EQ(Tramp().X, 305);
  EXPECT_EQ(F().TrampolineBack->X, 306);
  EXPECT_EQ(F().CloudTimer, -10);
}

TEST_F(Group, CloudsLaunchFromEitherSideAtTenPixelSteps) {
  bool fromLeft = false, fromRight = false;
  for (int i = 0; i < 40; ++i) {
    F().LaunchCloud();
    TCloudSprite* cloud = F().CloudList.back();
    const int y = static_cast<int>(cloud->Y);
    EXPECT_TRUE(y >= 180 && y <= 270 && y % 10 == 0) << y;
    EXPECT_EQ(cloud->Z(), 20);
    EXPECT_EQ(cloud->FrameCount, 4);
    if (cloud->VX > 0) {
      fromLeft = true;
      EXPECT_EQ(cloud->X, -64);
      EXPECT_EQ(cloud->VX, 0.75);
      EXPECT_EQ(cloud->Sheet, &F().BalloonData.Find("cloudr"));
    } else {
      fromRight = true;
      EXPECT_EQ(cloud->X, 640);
      EXPECT_EQ(cloud->VX, -0.75);
      EXPECT_EQ(cloud->Sheet, &F().BalloonData.Find("cloud"));
    }
  }
  EXPECT_TRUE(fromLeft && fromRight);
  EXPECT_EQ(F().CloudList.size(), 40u);
}

struct TWrapCase {
  double X;
  double VX;
  double WantX;
};

class GroupCloudWrap : public Group, public ::testing::WithParamInterface<TWrapCase> {};

TEST_P(GroupCloudWrap, WrapsAroundTheField) {
  auto* cloud = TSprite::Create<TCloudSprite>(&F().SpriteEngine);
  cloud->X = GetParam().X;
  cloud->VX = GetParam().VX;
  field.Move(1);
  EXPECT_DOUBLE_EQ(cloud->X, GetParam().WantX);
}

INSTANTIATE_TEST_SUITE_P(
    All, GroupCloudWrap,
    ::testing::Values(TWrapCase{640, 0.75, -64},           // past 641 at the second half-step
                      TWrapCase{640.5, 0.75, -64 + 0.75},  // at the first
                      TWrapCase{639, 0.75, 640.5}, TWrapCase{-64, -0.75, 640},
                      TWrapCase{-64.5, -0.75, 640 - 0.75}, TWrapCase{-63, -0.75, -64.5}));

}  // namespace
}  // namespace felohop
