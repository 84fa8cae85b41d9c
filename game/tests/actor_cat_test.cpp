// The cat's motion, landing and falling out, through the real engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

using testing::TField;

// Puts the cat in flight and checks its place, speed, pose, sounds and carriers after a landing, a
// wall, a fall or a power-up. SetUp creates the actors before it clears the tick log, so a test
// sees only its own sounds. Tests either call Bounce, Touch or SetPowerUp directly or run
// field.Move, in which Y takes VY first and VY then gains 1 while the cat flies free. Fly returns
// the same Felo1 each time and sets its state, place and speed; hit flags, Combo and power-up
// carry over within a test.
class Cat : public ::testing::Test {
 protected:
  void SetUp() override {
    field.CreateActors();
    field.F().TickLog.Clear();
  }
  TMainForm& F() { return field.F(); }
  TFeloSprite& Cat1() { return *F().Felo1; }
  TField field;
};

// VY and StartVX are the speeds before the landing, NewVX the side speed the surface hands over.
// The cat leaves at -VY - 10, but no faster than -27: 16 gives -26, while 17 and 30 both give -27.
// A NewVX of 0 keeps StartVX; 4, 8 and -8 replace it, and of these only 8 and -8 make the cat
// tumble.
struct TBounceCase {
  double VY;
  int NewVX;
  double StartVX;
  double WantVY;
  double WantVX;
  bool Tumbles;
  double WantFramePos;
};

class CatBounce : public Cat, public ::testing::WithParamInterface<TBounceCase> {};

TEST_P(CatBounce, ThrowsUpWithTheCapAndTheCarriersSpin) {
  const TBounceCase& c = GetParam();
  TFeloSprite& cat = field.Fly(300, 380, c.StartVX, c.VY);
  // Starts above 1 so that the landing's reset to 1 shows.
  cat.Combo = 5;
  cat.Bounce(405, c.NewVX);
  EXPECT_EQ(cat.Y, 405);
  EXPECT_EQ(cat.VY, c.WantVY);
  EXPECT_EQ(cat.VX, c.WantVX);
  EXPECT_EQ(cat.Combo, 1);
  EXPECT_EQ(cat.Tumbling, c.Tumbles);
  EXPECT_EQ(cat.FramePos, c.WantFramePos);
  EXPECT_EQ(cat.Sheet, &cat.PoseImage(c.Tumbles ? TPose::Tumbling : TPose::Flying));
  EXPECT_EQ(F().TickLog.Sounds, std::vector<std::string>{"pop"});
}

INSTANTIATE_TEST_SUITE_P(
    All, CatBounce,
    ::testing::Values(TBounceCase{30, 0, 2, -27, 2, false, 0},  // capped, not -40
                      TBounceCase{5, 0, 2, -15, 2, false, 0},
                      TBounceCase{17, 0, 0, -27, 0, false, 0},
                      TBounceCase{16, 0, 0, -26, 0, false, 0},
                      TBounceCase{9, 4, -3, -19, 4, false, 0},    // a carrier's speed replaces VX
                      TBounceCase{9, 8, -3, -19, 8, true, 1},     // turns forwards
                      TBounceCase{9, -8, 3, -19, -8, true, 11}),  // turns backwards
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST_F(Cat, BounceOnACatNotFallingDoesNothing) {
  TFeloSprite& cat = field.Fly(300, 380, 2, -3);
  cat.Bounce(405, 8);
  EXPECT_EQ(cat.Y, 380);
  EXPECT_EQ(cat.VY, -3);
  EXPECT_FALSE(cat.Tumbling);
  EXPECT_TRUE(F().TickLog.Sounds.empty());
}

TEST_F(Cat, RestartedCatWaitsThenFallsOntoTheTrampoline) {
  TFeloSprite& cat = Cat1();
  cat.Restart();
  field.Move(63);
  EXPECT_EQ(cat.State, TCatState::Waiting);
  field.Move(1);  // the 64th move
  EXPECT_EQ(cat.State, TCatState::InPlay);
  EXPECT_EQ(cat.Y, 376);
  field.Move(8);  // falls 0, 1, ..., 7: Y 404, VY 8
  EXPECT_EQ(cat.Y, 404);
  EXPECT_EQ(F().Trampoline->State, TTrampolineState::Unused);
  // Y would reach 404 + 8 = 412, past the line, so the cat is put at 405; VY 9 turns into -9 - 10
  // = -19.
  field.Move(1);  // reaches the line 405 with VY 9
  EXPECT_EQ(cat.Y, 405);
  EXPECT_EQ(cat.VY, -19);
  EXPECT_TRUE(cat.VX == -1 || cat.VX == 0 || cat.VX == 1);
  EXPECT_EQ(F().Trampoline->State, TTrampolineState::Bouncing);
  EXPECT_EQ(F().Trampoline->FramePos, 1);
}

TEST_F(Cat, StraightFallTakesARandomSpeedOtherFallsKeepTheirs) {
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 30; ++i) {
    // Set up afresh each round, because the landing has just thrown the cat upwards. One move
    // brings Y to 405 and VY to 11, hence the -21 below.
    TFeloSprite& cat = field.Fly(326, 395, 0, 10);  // over the trampoline's middle
    field.Move(1);
    ASSERT_EQ(cat.VY, -21);
    ASSERT_GE(cat.VX, -1);
    ASSERT_LE(cat.VX, 1);
    // Maps the speeds -1, 0 and 1 to the indexes 0, 1 and 2. The ASSERTs above leave the test
    // before a speed outside that range could index past the vector.
    ++seen[static_cast<int>(cat.VX) + 1];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  // Even 0.001 is not a straight fall: no random speed is drawn, TrampVX stays 0, and a 0 handed
  // to Bounce keeps the cat's own VX.
  TFeloSprite& cat = field.Fly(326, 395, 0.001, 10);
  field.Move(1);
  EXPECT_EQ(cat.VX, 0.001);
  EXPECT_EQ(cat.TrampVX, 0);
}

// Landing windows, a = trunc(X) + 8 measured from each target's trunc(AbsX).
struct TWindowCase {
  const char* Target;  // "left", "right", "tramp"
  int Offset;          // a - b
  bool Hit;
  int VX;  // the recorded speed when hit
};

class CatWindow : public Cat, public ::testing::WithParamInterface<TWindowCase> {};

TEST_P(CatWindow, RecordsTheTargetAndItsSpeed) {
  const TWindowCase& c = GetParam();
  const std::string target = c.Target;
  // The three members point to different classes, so each branch is cast to their common base to
  // give the conditional one type.
  TSprite* sprite = target == "left"    ? static_cast<TSprite*>(F().LeftOya)
                    : target == "right" ? static_cast<TSprite*>(F().RightOya)
                                        : static_cast<TSprite*>(F().Trampoline);
  // The right carrier is created with the left one as its parent, so its own X is not its place on
  // the field; AbsX is.
  const int b = static_cast<int>(sprite->AbsX());
  // Undoes a = trunc(X) + 8, with a half added to show the truncation: for b 280 and Offset -7, X
  // is 265.5, a is 273 and a - b is -7 again.
  TFeloSprite& cat = field.Fly(b + c.Offset - 8 + 0.5, 400, 3, 4);
  bool done = false;
  cat.Touch(sprite, done);
  EXPECT_FALSE(done);
  const bool hit = target == "left" ? cat.LeftHit : target == "right" ? cat.RightHit : cat.TrampHit;
  EXPECT_EQ(hit, c.Hit);
  if (c.Hit) {
    const int vx = target == "left" ? cat.LeftVX : target == "right" ? cat.RightVX : cat.TrampVX;
    EXPECT_EQ(vx, c.VX);
  }
  // Rising, nothing is recorded.
  TFeloSprite& rising = field.Fly(b + c.Offset - 8 + 0.5, 400, 3, -4);
  // Fly returned the same cat, so the hits of the falling pass must be cleared or they would look
  // like hits made while rising.
  rising.LeftHit = rising.RightHit = rising.TrampHit = false;
  rising.Touch(sprite, done);
  EXPECT_FALSE(rising.LeftHit || rising.RightHit || rising.TrampHit);
}

// Both sides of each limit are listed. The left carrier catches from -6 to 38, changing speed at
// 3, 17 and 28; the right one from -16 to 31, changing at -6, 6 and 19; the trampoline from -21 to
// 82 with speed 0.
INSTANTIATE_TEST_SUITE_P(
    All, CatWindow,
    ::testing::Values(TWindowCase{"left", -7, false, 0}, TWindowCase{"left", -6, true, -8},
                      TWindowCase{"left", 2, true, -8}, TWindowCase{"left", 3, true, -4},
                      TWindowCase{"left", 16, true, -4}, TWindowCase{"left", 17, true, 4},
                      TWindowCase{"left", 27, true, 4}, TWindowCase{"left", 28, true, 8},
                      TWindowCase{"left", 38, true, 8}, TWindowCase{"left", 39, false, 0},
                      TWindowCase{"right", -17, false, 0}, TWindowCase{"right", -16, true, -8},
                      TWindowCase{"right", -7, true, -8}, TWindowCase{"right", -6, true, -4},
                      TWindowCase{"right", 5, true, -4}, TWindowCase{"right", 6, true, 4},
                      TWindowCase{"right", 18, true, 4}, TWindowCase{"right", 19, true, 8},
                      TWindowCase{"right", 31, true, 8}, TWindowCase{"right", 32, false, 0},
                      TWindowCase{"tramp", -22, false, 0}, TWindowCase{"tramp", -21, true, 0},
                      TWindowCase{"tramp", 82, true, 0}, TWindowCase{"tramp", 83, false, 0}),
    [](const auto& p) {
      // Test names may not hold a minus sign, so -7 on the left becomes "leftMinus7".
      return std::string(p.param.Target) + (p.param.Offset < 0 ? "Minus" : "") +
             std::to_string(std::abs(p.param.Offset));
    });

TEST_F(Cat, WideTrampolineWidensTheLandingWindow) {
  F().Trampoline->SetPowerUp(TPowerUp::Wide, 0);
  const int b = static_cast<int>(F().Trampoline->X);
  for (int offset : {114, 115}) {
    TFeloSprite& cat = field.Fly(b + offset - 8, 400, 3, 4);
    // Without this the hit at 114 would still be set when 115 is tried. The wide trampoline
    // reaches 32 further right than the usual 82.
    cat.TrampHit = false;
    bool done = false;
    cat.Touch(F().Trampoline, done);
    EXPECT_EQ(cat.TrampHit, offset == 114) << offset;
  }
}

TEST_F(Cat, OverACarrierAndTheTrampolineTheCarrierWinsAndSpins) {
  // Reset places: left carrier at 280, trampoline at 305; a = 310.
  TFeloSprite& cat = field.Fly(302, 360, 0, 14);
  // With a = 310 the cat is 30 from the left carrier, in its window for speed 8, and 5 from the
  // trampoline, so both would catch it. VY goes from 14 to 15 and then to -15 - 10 = -25.
  field.Move(1);
  EXPECT_EQ(cat.VY, -25);
  EXPECT_EQ(cat.VX, 8);
  EXPECT_TRUE(cat.Tumbling);
  EXPECT_EQ(cat.Y, 374);  // back at its pre-landing place
  EXPECT_EQ(F().LeftOya->State, TOyaState::Struck);
  EXPECT_EQ(F().Trampoline->State, TTrampolineState::Unused);
}

struct TPatternCase {
  double VY;  // after the move
  int FramePos;
};

class CatFlyingPattern : public Cat, public ::testing::WithParamInterface<TPatternCase> {};

TEST_P(CatFlyingPattern, FollowsTheVerticalSpeed) {
  // Starts one slower, since the move adds 1 to VY before the frame is chosen.
  TFeloSprite& cat = field.Fly(300, 150, 0, GetParam().VY - 1);
  field.Move(1);
  EXPECT_EQ(cat.VY, GetParam().VY);
  EXPECT_EQ(cat.FramePos, GetParam().FramePos);
}

// The frame rises with VY, from 0 at -23 to 11 at 23. The fractions pin limits that whole numbers
// would miss: 17 shows frame 9 but 17.5 frame 10, and 0 shows 5 but 0.5 shows 6.
INSTANTIATE_TEST_SUITE_P(
    All, CatFlyingPattern,
    ::testing::Values(TPatternCase{23, 11}, TPatternCase{22, 10}, TPatternCase{17.5, 10},
                      TPatternCase{17, 9}, TPatternCase{12, 8}, TPatternCase{7, 7},
                      TPatternCase{3, 6}, TPatternCase{0.5, 6}, TPatternCase{0, 5},
                      TPatternCase{-3, 5}, TPatternCase{-3.5, 4}, TPatternCase{-7, 4},
                      TPatternCase{-8, 3}, TPatternCase{-12, 3}, TPatternCase{-13, 2},
                      TPatternCase{-17, 2}, TPatternCase{-18, 1}, TPatternCase{-22, 1},
                      TPatternCase{-23, 0}));

struct TWallCase {
  double X;
  double VX;
  double WantX;
  double WantVX;
};

class CatWall : public Cat, public ::testing::WithParamInterface<TWallCase> {};

TEST_P(CatWall, TurnsBackAtTheSides) {
  const TWallCase& c = GetParam();
  TFeloSprite& cat = field.Fly(c.X, 150, c.VX, -5);
  field.Move(1);
  EXPECT_EQ(cat.X, c.WantX);
  EXPECT_EQ(cat.VX, c.WantVX);
}

// X is held between 12 and 591, and VX turns only when the step goes beyond: 16 - 4 lands on 12
// and keeps -4, while 580 + 11.5 is 591.5, so X becomes 591 and VX -11.5.
INSTANTIATE_TEST_SUITE_P(All, CatWall,
                         ::testing::Values(TWallCase{20, -8.5, 12, 8.5}, TWallCase{16, -4, 12, -4},
                                           TWallCase{580, 11, 591, 11},
                                           TWallCase{580, 11.5, 591, -11.5}));

TEST_F(Cat, TumbleEndsInTheFourteenthMoveAndKeepsTheTumbleBox) {
  for (int dir : {8, -8}) {
    TFeloSprite& cat = field.Fly(300, 300, 0, 5);
    cat.Bounce(300, dir);
    // High up and rising, the cat cannot land during the fourteen moves. At 8 a move X gets from
    // 300 to 412 or 188, clear of both sides.
    cat.Y = 100;
    cat.VY = -20;
    field.Move(13);
    EXPECT_TRUE(cat.Tumbling) << dir;
    field.Move(1);
    EXPECT_FALSE(cat.Tumbling) << dir;
    EXPECT_EQ(cat.Sheet, &cat.PoseImage(TPose::Flying));
    EXPECT_EQ(cat.Width, 48);
    EXPECT_EQ(cat.Height, 48);
  }
}

class CatFalling : public Cat {
 protected:
  // The group far left, the cat falling far right of it.
  TFeloSprite& FallAway(double vy) {
    // The trampoline now stands at 25 and the cat's a is 408, a distance of 383 against a window
    // that ends at 82, so nothing catches it.
    field.PlaceGroup(0);
    return field.Fly(400, 400, 0, vy);
  }
};

TEST_F(CatFalling, BetweenTheLinesItIsHeldAtFourHundredFiveFirst) {
  TFeloSprite& cat = FallAway(10);  // pre-landing Y 410
  field.Move(1);
  EXPECT_EQ(cat.State, TCatState::InPlay);
  // 410 is past 405 but not past 415, so the cat is only held. VY keeps its 11, which makes the
  // next place 405 + 11 = 416, and that is a fall.
  EXPECT_EQ(cat.Y, 405);
  field.Move(1);  // 416
  EXPECT_EQ(cat.State, TCatState::Fallen);
  EXPECT_EQ(cat.Y, 415);
}

// Kept as the game has it: a cat already deeper than 415 when it reaches the
// lines bounces off a carrier's head and still falls out in the same move.
TEST_F(CatFalling, TooDeepAtTheLinesItBouncesOffAHeadAndStillFallsOut) {
  // Y reaches 420, past both lines at once. The left head throws the cat first (VY 41 capped to
  // -27, VX -8 at distance 0), then the fall follows, hence "pop" before "dead".
  TFeloSprite& cat = field.Fly(272, 380, 0, 40);  // a = 280: the left head's edge, off the hold
  F().TickLog.Clear();
  field.Move(1);
  EXPECT_EQ(cat.State, TCatState::Fallen);
  EXPECT_EQ(cat.VX, -8);
  EXPECT_EQ(cat.VY, -27);
  EXPECT_EQ(F().TickLog.Sounds, (std::vector<std::string>{"pop", "dead"}));
  EXPECT_EQ(F().LeftOya->State, TOyaState::NoCatLeft);
}

TEST_F(CatFalling, LastCatFallsFreezesTheCarriersAndCostsALifeLater) {
  TFeloSprite& cat = FallAway(20);
  field.Move(1);
  EXPECT_EQ(cat.State, TCatState::Fallen);
  EXPECT_EQ(cat.Y, 415);
  EXPECT_EQ(cat.Z(), 60);
  EXPECT_EQ(cat.Sheet, &F().FeloData.Find("felod"));
  EXPECT_EQ(cat.FrameSpeed, 0.015);
  EXPECT_EQ(F().LeftOya->State, TOyaState::NoCatLeft);
  EXPECT_EQ(F().RightOya->State, TOyaState::NoCatLeft);
  EXPECT_EQ(F().LeftOya->Sheet, &F().FeloData.Find("oyal2"));
  EXPECT_EQ(F().TickLog.Sounds, std::vector<std::string>{"dead"});
  // One move short of the loss, to pin the delay to exactly 63 moves after the fall.
  field.Move(62);
  EXPECT_EQ(F().Lives, 3);
  field.Move(1);  // 63 moves after the fall
  EXPECT_EQ(F().Lives, 2);
  EXPECT_EQ(cat.State, TCatState::Waiting);  // restarted by the reset
  EXPECT_EQ(cat.X, 325);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Waiting);
  // FallAway had put the group at 0, so 280 shows that the reset moved it back.
  EXPECT_EQ(F().LeftOya->X, 280);
  EXPECT_EQ(F().NextState, TGameState::None);
}

TEST_F(CatFalling, LosingTheLastLifeAsksForGameOverWithoutAReset) {
  F().Lives = 1;
  TFeloSprite& cat = FallAway(20);
  // The fall takes the first move and the life goes 63 moves later.
  field.Move(64);
  EXPECT_EQ(F().Lives, 0);
  EXPECT_EQ(F().NextState, TGameState::GameOver);
  EXPECT_EQ(cat.State, TCatState::Fallen);
  // The left carrier's blow comes first; the right one's then sets it to 4.
  EXPECT_EQ(F().LeftOya->State, TOyaState::Halted);
  EXPECT_EQ(F().RightOya->State, TOyaState::Crushed);
}

TEST_F(CatFalling, DuringStageClearTheFallenCatStaysAndNoLifeIsLost) {
  TFeloSprite& cat = FallAway(20);
  field.Move(1);
  F().GameState = TGameState::Clear;
  field.Move(200);
  EXPECT_EQ(cat.State, TCatState::Fallen);
  EXPECT_EQ(F().Lives, 3);
}

TEST_F(CatFalling, WithTheOtherCatInPlayItSaysOnedeadAndLeaves) {
  TFeloSprite& second = *F().Felo2;
  second.State = TCatState::InPlay;
  second.X = 300;
  second.Y = 100;
  second.AY = 0;  // keeps it hanging in play
  TFeloSprite& cat = FallAway(20);
  field.Move(1);
  EXPECT_EQ(cat.State, TCatState::Fallen);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Walking);
  EXPECT_EQ(F().TickLog.Sounds, std::vector<std::string>{"onedead"});
  field.Move(63);
  EXPECT_EQ(cat.State, TCatState::Inactive);
  EXPECT_EQ(F().Lives, 3);
}

TEST_F(CatFalling, TheBubbleSavesOnceAndIsUsedUp) {
  TFeloSprite& cat = FallAway(20);
  cat.SetPowerUp(TPowerUp::Bubble);
  ASSERT_NE(cat.Bubble, nullptr);
  TSprite* bubble = cat.Bubble;
  // The falling cat's VX is 0, so a -1 after the save can only have come from TrampVX.
  cat.TrampVX = -1;
  field.F().TickLog.Clear();
  // The engine is moved without field.Move's purge, so that the doomed bubble can still be read
  // below; Dead() removes it after that check.
  F().SpriteEngine.Move(16);
  EXPECT_EQ(cat.State, TCatState::InPlay);
  EXPECT_EQ(cat.Y, 405);
  EXPECT_EQ(cat.VY, -31 + 4);  // -(21) - 10 capped at -27
  EXPECT_EQ(cat.VX, -1);
  EXPECT_EQ(cat.PowerUp, TPowerUp::None);
  EXPECT_EQ(cat.Bubble, nullptr);
  EXPECT_TRUE(bubble->Doomed);
  F().SpriteEngine.Dead();
  // Without it the next fall is the last.
  cat.Y = 400;
  cat.VY = 20;
  cat.X = 400;
  field.Move(1);
  EXPECT_EQ(cat.State, TCatState::Fallen);
}

TEST_F(Cat, JoiningCatTakesTheOtherCatsFlightAndPlaysNextMove) {
  TFeloSprite& first = field.Fly(200, 150, 4, -6);
  first.Tumbling = true;
  TFeloSprite& second = *F().Felo2;
  // Marked beforehand to show that joining copies place, speed and tumble but leaves the second
  // cat's own combo.
  second.Combo = 7;
  F().Trampoline->SetPowerUp(TPowerUp::Plus, 1000);
  EXPECT_EQ(F().Score, 1000);
  EXPECT_EQ(second.State, TCatState::Joining);
  EXPECT_EQ(second.X, 200);
  EXPECT_EQ(second.VX, 4);
  EXPECT_TRUE(second.Tumbling);
  EXPECT_EQ(second.Sheet, &F().FeloData.Find("fel2lr"));
  EXPECT_EQ(second.Combo, 7);
  field.Move(1);
  EXPECT_EQ(second.State, TCatState::InPlay);
  // A second plus while both fly changes nothing but the score.
  F().Trampoline->SetPowerUp(TPowerUp::Plus, 1000);
  // The second plus adds 2000 for its 1000, since both cats are in play by now.
  EXPECT_EQ(F().Score, 3000);
  EXPECT_EQ(second.State, TCatState::InPlay);
}

TEST_F(Cat, ClearPoseTurnsAHelmetedCatInPlaceAndTakesItsPowerUp) {
  TFeloSprite& cat = field.Fly(200, 150, -4, -6);
  cat.SetPowerUp(TPowerUp::Helmet);
  ClearPose(&cat);
  // The helmet's tumbling sheet is shown although PowerUp is already None. Once the tumble ends
  // the cat wears the plain sheet, at frame 5 as for VY 0.
  EXPECT_EQ(cat.Sheet, &F().FeloData.Find("helmlr"));
  EXPECT_EQ(cat.FramePos, 11);
  EXPECT_EQ(cat.FrameSpeed, -0.05);
  EXPECT_EQ(cat.PowerUp, TPowerUp::None);
  EXPECT_EQ(cat.VX, 0);
  EXPECT_EQ(cat.VY, 0);
  EXPECT_EQ(cat.AY, 0);
  EXPECT_TRUE(cat.Tumbling);
  field.Move(20);
  EXPECT_EQ(cat.Y, 150);  // hangs in the air
  EXPECT_FALSE(cat.Tumbling);
  EXPECT_EQ(cat.FramePos, 5);
  EXPECT_EQ(cat.Sheet, &F().FeloData.Find("felo"));
  // A cat not in play is left alone.
  F().Felo2->VX = 3;
  ClearPose(F().Felo2);
  EXPECT_EQ(F().Felo2->VX, 3);
}

}  // namespace
}  // namespace felohop
