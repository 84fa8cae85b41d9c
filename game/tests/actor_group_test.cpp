// The carriers and the trampoline: blows, crushing, the bounce animation,
// power-ups and putting the field back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

using testing::TField;

// Builds a fresh field with its actors before each test, so no state carries over from one test to
// the next. The accessors dereference pointers held by the main form, so they may be used only
// once SetUp has run.
class Group : public ::testing::Test {
 protected:
  void SetUp() override { field.CreateActors(); }
  TMainForm& F() { return field.F(); }
  TLeftOyaSprite& Left() { return *F().LeftOya; }
  TRightOyaSprite& Right() { return *F().RightOya; }
  TTrampolineSprite& Tramp() { return *F().Trampoline; }
  TField field;
};

// Where every piece of the group is, relative to the field and in the draw order.
std::vector<double> Places(TMainForm& f) {
  // Gives twelve numbers, three for each of the four sprites in a fixed order. Absolute
  // coordinates are taken because the right carrier's own X is relative to the group, so a changed
  // offset and a moved group both show up. Z is included so that a changed draw order counts as a
  // difference too.
  std::vector<double> places;
  for (const TSprite* s :
       std::initializer_list<const TSprite*>{f.LeftOya, f.RightOya, f.Trampoline, f.TrampolineBack})
    places.insert(places.end(), {s->AbsX(), s->AbsY(), double(s->Z())});
  return places;
}

// Disturbs the group in several ways at once: a wide trampoline, another place and a weight on the
// right carrier.
TEST_F(Group, EveryResetPutsTheGroupWhereAGameStartsIt) {
  const std::vector<double> start = Places(F());
  Left().State = TOyaState::Walking;
  Tramp().SetPowerUp(TPowerUp::Wide, 0);
  field.PlaceGroup(400);
  Right().Hit(TPowerUp::Weight);
  field.Move(3);
  // Stops the test here if the disturbance changed nothing, since the comparison after the reset
  // would then prove nothing.
  ASSERT_NE(Places(F()), start);
  F().ResetRound();
  EXPECT_EQ(Places(F()), start);
}

// The walking speed a game starts with is twice the one every later walk has.
TEST_F(Group, CarriersWalkTwiceAsFastUntilTheFirstReset) {
  // One move at rest comes first, so that LastX has caught up with X before the first stride is
  // measured.
  field.Move(1);
  // Measures how far the walking picture advances in one move. The group is shifted by one pixel
  // first because a carrier that has not moved does not advance its picture.
  auto stride = [&] {
    const double before = Left().FramePos;
    field.PlaceGroup(Left().X + 1);
    field.Move(1);
    return Left().FramePos - before;
  };
  EXPECT_DOUBLE_EQ(stride(), 1.6);
  F().ResetRound();
  field.Move(1);
  // A reset leaves FrameSpeed at 0.05, and 0.05 times the 16 time units of a move gives 0.8. The
  // 1.6 above therefore stands for a speed of 0.1.
  EXPECT_DOUBLE_EQ(stride(), 0.8);
}

TEST_F(Group, WaitingCarrierStartsInItsSixtyFourthMoveAndCentresThePointer) {
  // Some value other than 320, so that the write made at the start of the walk can be seen.
  F().LastMouseX = 17;
  field.Move(63);
  EXPECT_EQ(Left().State, TOyaState::Waiting);
  field.Move(1);
  EXPECT_EQ(Left().State, TOyaState::Walking);
  EXPECT_EQ(F().LastMouseX, 320);
}

TEST_F(Group, CarriersWalkOnlyWhileTheyMove) {
  Left().State = TOyaState::Walking;
  // Lets the carriers settle, so that the pictures compared below belong to a group that has
  // stopped.
  field.Move(3);
  const double leftStill = Left().FramePos, rightStill = Right().FramePos;
  field.Move(3);
  EXPECT_EQ(Left().FramePos, leftStill);
  EXPECT_EQ(Right().FramePos, rightStill);
  // The group starts at 280, so this is a real shift. Only the left carrier was set to Walking,
  // yet the right one has to step along.
  field.PlaceGroup(200);
  field.Move(1);
  EXPECT_NE(Left().FramePos, leftStill);
  EXPECT_NE(Right().FramePos, rightStill) << "the right carrier walks with its parent";
  EXPECT_EQ(Left().LastX, 200);
  // The right carrier remembers its absolute place: 200 for the group plus its own offset of 86.
  EXPECT_EQ(Right().LastX, 286);
}

// A plain blow swaps the sheet and turns looping off, so the end of the animation is what ends the
// state. Going back to Walking has to restore sheet, looping and speed together, which is why the
// test checks each of them.
TEST_F(Group, StruckCarrierPlaysOnceAndWalksAgainInTheFifthMove) {
  Left().State = TOyaState::Walking;
  Left().Hit(TPowerUp::None);
  EXPECT_EQ(Left().State, TOyaState::Struck);
  EXPECT_EQ(Left().Sheet, &F().FeloData.Find("oyal2"));
  EXPECT_FALSE(Left().FrameLoop);
  field.Move(4);
  EXPECT_EQ(Left().State, TOyaState::Struck);
  field.Move(1);
  EXPECT_EQ(Left().State, TOyaState::Walking);
  EXPECT_EQ(Left().Sheet, &F().FeloData.Find("oyal"));
  EXPECT_TRUE(Left().FrameLoop);
  EXPECT_EQ(Left().FrameSpeed, 0.05);
}

// Getting up leads through Struck first and not straight to Walking. The pointer is put back to
// the carrier's place at that moment, with the fraction cut off: 123.7 becomes 123.
TEST_F(Group, CrushedLeftCarrierGetsUpInItsFourteenthMove) {
  Left().State = TOyaState::Walking;
  field.PlaceGroup(123.7);
  Left().Hit(TPowerUp::Weight);
  EXPECT_EQ(Left().State, TOyaState::Crushed);
  field.Move(13);
  EXPECT_EQ(Left().State, TOyaState::Crushed);
  field.Move(1);
  EXPECT_EQ(Left().State, TOyaState::Struck);
  EXPECT_EQ(Left().FrameSpeed, 0.05);
  EXPECT_EQ(F().LastMouseX, 123);
}

// Where names the part the weight falls on, and the two states are what the carriers must be in
// right after the blow, before a move is made.
struct TWeightCase {
  const char* Where;
  TOyaState LeftState;
  TOyaState RightState;
};

class GroupWeight : public Group, public ::testing::WithParamInterface<TWeightCase> {};

TEST_P(GroupWeight, CrushesTheCarriersItReaches) {
  // Both carriers start out Walking, so that a carrier the weight does not reach can be told from
  // one it changes.
  Left().State = TOyaState::Walking;
  Right().State = TOyaState::Walking;
  const std::string where = GetParam().Where;
  if (where == "tramp") Tramp().Bounce(TPowerUp::Weight);
  if (where == "right") Right().Hit(TPowerUp::Weight);
  if (where == "left") Left().Hit(TPowerUp::Weight);
  EXPECT_EQ(Left().State, GetParam().LeftState);
  EXPECT_EQ(Right().State, GetParam().RightState);
  // The trampoline's own state is checked just for the direct hit, as the other two cases never
  // call its Bounce.
  if (where == "tramp") {
    EXPECT_EQ(Tramp().State, TTrampolineState::Weighted);
  }
}

// The three cases are not symmetrical. A weight on the trampoline crushes both carriers, one on
// the right carrier also halts the left, and one on the left carrier leaves the right one walking.
// Where doubles as the test name, so it must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    All, GroupWeight,
    ::testing::Values(TWeightCase{"tramp", TOyaState::Crushed, TOyaState::Crushed},
                      TWeightCase{"right", TOyaState::Halted, TOyaState::Crushed},
                      TWeightCase{"left", TOyaState::Crushed, TOyaState::Walking}),
    [](const auto& p) { return std::string(p.param.Where); });

// The left carrier was merely Halted, so it skips the Struck state when the right one gets up in
// the fourteenth move. The right one still plays its struck animation for five more moves,
// nineteen in total.
TEST_F(Group, ArrangedByTheRightCarrierTheLeftOneWalksAgainWithoutItsStruckPicture) {
  Left().State = TOyaState::Walking;
  Right().Hit(TPowerUp::Weight);
  field.Move(14);
  EXPECT_EQ(Left().State, TOyaState::Walking);
  EXPECT_EQ(Right().State, TOyaState::Struck);
  field.Move(5);
  EXPECT_EQ(Right().State, TOyaState::Walking);
}

// The animation starts at position 1 and gains 0.03 * 16 = 0.48 a move, which makes 6.76 after
// twelve moves and 7.24 after thirteen. Resting puts the position back to 0.
TEST_F(Group, TrampolineBounceRunsOnceAndRestsInTheThirteenthMove) {
  Tramp().Bounce(TPowerUp::None);
  EXPECT_EQ(Tramp().State, TTrampolineState::Bouncing);
  EXPECT_EQ(Tramp().FramePos, 1);
  EXPECT_EQ(Tramp().FrameSpeed, 0.03);
  field.Move(12);
  EXPECT_EQ(Tramp().State, TTrampolineState::Bouncing);
  field.Move(1);
  EXPECT_EQ(Tramp().State, TTrampolineState::Resting);
  EXPECT_EQ(Tramp().FramePos, 0);
}

// Held is the power-up set beforehand and Kind the one under test. Points is what the call is
// given, and WantScore what the score must really gain.
struct TPowerCase {
  TPowerUp Held;
  TPowerUp Kind;
  int32_t Points;
  int32_t WantScore;
  int WantSpan;
  int WantRightX;
  const char* WantBack;
};

class GroupPowerUp : public Group, public ::testing::WithParamInterface<TPowerCase> {};

// Points count double when the new kind is the one already held: 2000 for a second Wide gives
// 4000, while a Bubble after Wide pays its plain 1000.
TEST_P(GroupPowerUp, ScoresAndShapesTheTrampoline) {
  const TPowerCase& c = GetParam();
  Tramp().SetPowerUp(c.Held, 0);
  F().Score = 0;
  field.PlaceGroup(100);
  Tramp().SetPowerUp(c.Kind, c.Points);
  EXPECT_EQ(F().Score, c.WantScore);
  EXPECT_EQ(Tramp().PowerUp, c.Kind);
  EXPECT_EQ(Tramp().Span, c.WantSpan);
  // The right carrier stands 5 pixels beyond the span: 81 + 5 = 86, or 113 + 5 = 118 when wide.
  EXPECT_EQ(Right().X, c.WantRightX);
  EXPECT_EQ(F().TrampolineBack->Sheet, &F().FeloData.Find(c.WantBack));
  EXPECT_EQ(Tramp().Sheet, &F().FeloData.Find(c.WantSpan == 113 ? "wide" : "tramp"));
  EXPECT_EQ(Left().X, 100);  // the group stays where it is
  EXPECT_EQ(Tramp().X, 125);
}

// The rows cover growing, staying wide, shrinking to another power-up, repeating one that leaves
// the width alone, and clearing.
INSTANTIATE_TEST_SUITE_P(
    All, GroupPowerUp,
    ::testing::Values(TPowerCase{TPowerUp::None, TPowerUp::Wide, 1000, 1000, 113, 118, "wideu"},
                      TPowerCase{TPowerUp::Wide, TPowerUp::Wide, 2000, 4000, 113, 118, "wideu"},
                      TPowerCase{TPowerUp::Wide, TPowerUp::Bubble, 1000, 1000, 81, 86, "trampu"},
                      TPowerCase{TPowerUp::Helmet, TPowerUp::Helmet, 3000, 6000, 81, 86, "trampu"},
                      TPowerCase{TPowerUp::Wide, TPowerUp::None, 0, 0, 81, 86, "trampu"}));

// Fly brings the first cat into play while the second stays out, so the same call must change one
// and leave the other alone.
TEST_F(Group, PowerUpsReachOnlyTheCatsInPlay) {
  TFeloSprite& cat = field.Fly(300, 100, 1, -3);
  Tramp().SetPowerUp(TPowerUp::Helmet, 1000);
  EXPECT_EQ(cat.PowerUp, TPowerUp::Helmet);
  EXPECT_EQ(cat.HelmetHits, 10);
  EXPECT_EQ(F().Felo2->PowerUp, TPowerUp::None);
  Tramp().SetPowerUp(TPowerUp::None, 0);
  EXPECT_EQ(cat.PowerUp, TPowerUp::None);
  EXPECT_EQ(cat.Sheet, &F().FeloData.Find("felo"));
}

TEST_F(Group, ResetRoundPutsEverythingBack) {
  TFeloSprite& cat = field.Fly(100, 100, 4, -3);
  cat.SetPowerUp(TPowerUp::Bubble);
  // Kept before the reset because the cat's own pointer is cleared by it. The bubble is marked
  // Doomed rather than freed at once, so it can still be read below.
  TSprite* bubble = cat.Bubble;
  F().Felo2->State = TCatState::InPlay;
  Tramp().SetPowerUp(TPowerUp::Wide, 0);
  field.PlaceGroup(400);
  Left().Hit(TPowerUp::Weight);
  F().LaunchCloud();
  F().LaunchCloud();
  // Saved for the same reason: the reset empties the list but leaves the cloud readable, marked as
  // Doomed.
  TCloudSprite* cloud = F().CloudList[0];
  F().ResetRound();
  EXPECT_EQ(cat.State, TCatState::Waiting);
  EXPECT_EQ(cat.X, 325);
  EXPECT_EQ(cat.Y, 376);
  EXPECT_EQ(cat.Bubble, nullptr);
  EXPECT_TRUE(bubble->Doomed);
  // The two cats end differently: the first waits at its starting place, the second goes out of
  // play.
  EXPECT_EQ(F().Felo2->State, TCatState::Inactive);
  EXPECT_TRUE(F().CloudList.empty());
  EXPECT_TRUE(cloud->Doomed);
  EXPECT_EQ(Tramp().Span, 81);
  EXPECT_EQ(Right().X, 86);
  EXPECT_EQ(Left().X, 280);
  EXPECT_EQ(Left().State, TOyaState::Waiting);
  EXPECT_EQ(Left().Timer, 0);
  EXPECT_EQ(Left().Sheet, &F().FeloData.Find("oyal"));
  EXPECT_EQ(Left().FrameSpeed, 0.05);
  EXPECT_EQ(Right().State, TOyaState::Waiting);
  // The trampoline stands 25 pixels right of the group's place: 280 + 25 = 305.
  EXPECT_EQ(Tramp().X, 305);
  EXPECT_EQ(F().TrampolineBack->X, 306);
  EXPECT_EQ(F().CloudTimer, -10);
}

// Side and height vary from launch to launch, so the test checks each cloud against the rules of
// its side and only notes which sides came up. Forty launches must show both.
TEST_F(Group, CloudsLaunchFromEitherSideAtTenPixelSteps) {
  bool fromLeft = false, fromRight = false;
  for (int i = 0; i < 40; ++i) {
    F().LaunchCloud();
    TCloudSprite* cloud = F().CloudList.back();
    const int y = static_cast<int>(cloud->Y);
    EXPECT_TRUE(y >= 180 && y <= 270 && y % 10 == 0) << y;
    EXPECT_EQ(cloud->Z(), 20);
    EXPECT_EQ(cloud->FrameCount, 4);
    // The direction of flight tells the side: a cloud drifting right must have entered at -64, one
    // drifting left at 640.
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

// X and VX describe the cloud before a single move, WantX its place after it.
struct TWrapCase {
  double X;
  double VX;
  double WantX;
};

class GroupCloudWrap : public Group, public ::testing::WithParamInterface<TWrapCase> {};

TEST_P(GroupCloudWrap, WrapsAroundTheField) {
  // Made directly instead of through LaunchCloud, so that the test chooses place and speed itself.
  auto* cloud = TSprite::Create<TCloudSprite>(&F().SpriteEngine);
  cloud->X = GetParam().X;
  cloud->VX = GetParam().VX;
  field.Move(1);
  EXPECT_DOUBLE_EQ(cloud->X, GetParam().WantX);
}

// A move adds VX twice and looks at the edges after each half. From 640 the halves give 640.75 and
// 641.5, so the cloud ends on -64. From 640.5 the first half already gives 641.25, so the second
// one carries it on from -64 to -63.25.
INSTANTIATE_TEST_SUITE_P(
    All, GroupCloudWrap,
    ::testing::Values(TWrapCase{640, 0.75, -64},           // past 641 at the second half-step
                      TWrapCase{640.5, 0.75, -64 + 0.75},  // at the first
                      TWrapCase{639, 0.75, 640.5}, TWrapCase{-64, -0.75, 640},
                      TWrapCase{-64.5, -0.75, 640 - 0.75}, TWrapCase{-63, -0.75, -64.5},
                      // Exactly on the edges stays: only past them wraps.
                      TWrapCase{639.5, 0.75, 641}, TWrapCase{-63.5, -0.75, -65}));

}  // namespace
}  // namespace felohop
