// A cat meeting balloons and clouds: popping, scoring, multipliers, the
// throw back, the helmet and the bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

using testing::TField;

// Sets balloons and clouds against a cat in flight and checks what a meeting does to both, to the
// score and to the form's lists. The Touch helper calls the cat directly, without an engine move:
// VY gains nothing, PopCount is not cleared and doomed sprites are not purged, so they can still
// be read. Tests that depend on moves, such as the cloud's wobble or the limit of one balloon a
// move, run field.Move instead.
class Collision : public ::testing::Test {
 protected:
  void SetUp() override {
    field.CreateActors();
    field.F().TickLog.Clear();
  }
  TMainForm& F() { return field.F(); }

  // A balloon whose rectangle's left edge lies d pixels right of the cat's
  // (the cat's rectangle is X + 10, the balloon's X + 5), both rectangles meeting.
  TBalloonSprite* BalloonAt(TFeloSprite& cat, int d, int color = 1) {
    // For a cat at 300 and d 5 the balloon is placed at 300: its rectangle starts at 305, the
    // cat's at 310. A larger d moves the balloon left, so the cat meets it further to the right.
    return field.AddBalloon(color, cat.X + 5 - d, cat.Y + 10);
  }
  TCloudSprite* CloudAt(double x, double y) {
    F().CloudTimer = 0;
    auto* cloud = TSprite::Create<TCloudSprite>(&F().SpriteEngine);
    cloud->X = x;
    cloud->Y = y;
    cloud->VX = 0.75;
    // Listed as well as created, so that a test can see the cloud leave CloudList when it breaks
    // up.
    F().CloudList.push_back(cloud);
    return cloud;
  }
  void Touch(TFeloSprite& cat, TSprite* sprite) {
    bool done = false;
    cat.Touch(sprite, done);
    EXPECT_FALSE(done);
  }
  TField field;
};

struct TThrowCase {
  int D;
  int Stage;
  double VX;
  bool Tumbles;
};

class CollisionThrow : public Collision, public ::testing::WithParamInterface<TThrowCase> {};

// The cat is thrown away from the balloon's left edge: d 0 to 14 gives 4 and -1 to -15 gives -4,
// while 15 and -16 give 8 and -8 with a tumble. From d 20 on the speed is 12, but only from stage
// 10; stage 9 still gives 8.
TEST_P(CollisionThrow, SideSpeedFromWhereTheBalloonWasMet) {
  const TThrowCase& c = GetParam();
  F().Stage = c.Stage;
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  Touch(cat, BalloonAt(cat, c.D));
  EXPECT_EQ(cat.VX, c.VX);
  EXPECT_EQ(cat.Tumbling, c.Tumbles);
  EXPECT_EQ(cat.Sheet, &cat.PoseImage(c.Tumbles ? TPose::Tumbling : TPose::Flying));
}

// The rectangles meet only for d from -19 to 29.
INSTANTIATE_TEST_SUITE_P(All, CollisionThrow,
                         ::testing::Values(TThrowCase{-19, 5, -8, true},
                                           TThrowCase{-16, 12, -8, true},
                                           TThrowCase{-15, 5, -4, false},
                                           TThrowCase{-1, 5, -4, false}, TThrowCase{0, 5, 4, false},
                                           TThrowCase{14, 5, 4, false}, TThrowCase{15, 5, 8, true},
                                           TThrowCase{19, 12, 8, true}, TThrowCase{20, 9, 8, true},
                                           TThrowCase{20, 10, 12, true},
                                           TThrowCase{29, 45, 12, true}));

struct TEdgeCase {
  const char* Name;
  int DX;  // the balloon's place from the cat's
  int DY;
  bool Meets;
};
// gtest finds this overload through the argument's namespace and prints the case's name instead of
// the struct's raw bytes.
void PrintTo(const TEdgeCase& c, std::ostream* os) { *os << c.Name; }

class CollisionEdges : public Collision, public ::testing::WithParamInterface<TEdgeCase> {};

// The cat's rectangle is X + 10 to X + 30 and Y + 15 to Y + 35, a balloon's
// X + 5 to X + 35 and Y + 3 to Y + 33, right and bottom edges exclusive:
// rectangles that only share an edge do not meet.
TEST_P(CollisionEdges, RectanglesMeetOnlyWhenTheyOverlap) {
  const TEdgeCase& c = GetParam();
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  TBalloonSprite* balloon = field.AddBalloon(1, cat.X + c.DX, cat.Y + c.DY);
  Touch(cat, balloon);
  EXPECT_EQ(balloon->State == TBalloonState::Bursting, c.Meets);
}

// Each pair lies one pixel apart. At DX -25 the balloon's right edge is X - 25 + 35 = X + 10, just
// the cat's left edge, so they do not meet; at -24 they share one column. DY 32 puts its top at Y
// + 35, the cat's bottom edge.
INSTANTIATE_TEST_SUITE_P(All, CollisionEdges,
                         ::testing::Values(TEdgeCase{"LeftEdgeTouches", -25, 10, false},
                                           TEdgeCase{"LeftOverlapsByOne", -24, 10, true},
                                           TEdgeCase{"RightEdgeTouches", 25, 10, false},
                                           TEdgeCase{"RightOverlapsByOne", 24, 10, true},
                                           TEdgeCase{"TopEdgeTouches", 0, -18, false},
                                           TEdgeCase{"TopOverlapsByOne", 0, -17, true},
                                           TEdgeCase{"BottomEdgeTouches", 0, 32, false},
                                           TEdgeCase{"BottomOverlapsByOne", 0, 31, true}),
                         [](const ::testing::TestParamInfo<TEdgeCase>& c) {
                           return std::string(c.param.Name);
                         });

struct TReboundCase {
  int Stage;
  double VY;
  double WantVY;
};

class CollisionRebound : public Collision, public ::testing::WithParamInterface<TReboundCase> {};

TEST_P(CollisionRebound, VerticalSpeedTurnsWithTheStagesLimits) {
  const TReboundCase& c = GetParam();
  F().Stage = c.Stage;
  TFeloSprite& cat = field.Fly(300, 200, 1, c.VY);
  Touch(cat, BalloonAt(cat, 5));
  EXPECT_EQ(cat.VY, c.WantVY);
}

// A rising cat is sent down at its own speed, at most 10 up to stage 20 and at most 20 up to stage
// 40; from 41 on even 30 passes whole. A falling cat is sent up at no more than 10, at stage 45 as
// at stage 5.
INSTANTIATE_TEST_SUITE_P(All, CollisionRebound,
                         ::testing::Values(TReboundCase{5, -25, 10}, TReboundCase{20, -25, 10},
                                           TReboundCase{21, -25, 20}, TReboundCase{40, -30, 20},
                                           TReboundCase{41, -30, 30}, TReboundCase{45, -25, 25},
                                           TReboundCase{5, -8, 8}, TReboundCase{5, 15, -10},
                                           TReboundCase{45, 15, -10}, TReboundCase{5, 6, -6}));

TEST_F(Collision, ScoresByColourTimesTheGrowingCombo) {
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  TBalloonSprite* first = BalloonAt(cat, 5, 1);
  Touch(cat, first);
  EXPECT_EQ(F().Score, 200);
  EXPECT_EQ(cat.Combo, 2);
  EXPECT_EQ(field.CountOf("TPointSprite"), 0);
  EXPECT_EQ(first->State, TBalloonState::Bursting);
  EXPECT_FALSE(first->Touchable);
  EXPECT_TRUE(F().BalloonList.empty());
  EXPECT_EQ(F().TickLog.Sounds, std::vector<std::string>{"Explosion"});
  cat.PopCount = 0;                  // a new move
  Touch(cat, BalloonAt(cat, 5, 0));  // blue scores nothing but raises the combo
  EXPECT_EQ(F().Score, 200);
  cat.PopCount = 0;
  TBalloonSprite* red = BalloonAt(cat, 5, 3);
  Touch(cat, red);
  // A pop scores 100 times the colour times the combo after it, as in the helmet test: first 1 *
  // 100 * 2 = 200, and here 3 * 100 * 4 = 1200, blue having raised the combo in between. The
  // multiplier shown is 3, one less than that combo.
  EXPECT_EQ(F().Score, 200 + 3 * 400);
  TPointSprite* point = field.Last<TPointSprite>();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Value, 3);
  EXPECT_EQ(point->X, red->X + 5 + 8);  // where the balloon was before bursting
  EXPECT_EQ(point->Z(), 0);
  // A landing starts the count again.
  cat.VY = 5;
  cat.Bounce(405, 0);
  EXPECT_EQ(cat.Combo, 1);
}

TEST_F(Collision, WithBothCatsInPlayEveryPopShowsTheDoubledMultiplier) {
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  F().Felo2->State = TCatState::InPlay;
  Touch(cat, BalloonAt(cat, 5, 2));
  EXPECT_EQ(F().Score, 400);  // not doubled
  ASSERT_NE(field.Last<TPointSprite>(), nullptr);
  // A first pop by a lone cat shows no multiplier; with two in play it shows 2.
  EXPECT_EQ(field.Last<TPointSprite>()->Value, 2);
}

TEST_F(Collision, OnlyOneBalloonAMoveTheSecondIsLeftForLater) {
  TFeloSprite& cat = field.Fly(300, 200, 0, -3);
  // Both meet the cat after its move to (300, 197).
  TBalloonSprite* a = field.AddBalloon(1, 300, 207);
  TBalloonSprite* b = field.AddBalloon(1, 302, 207);
  field.Move(1);
  EXPECT_EQ(a->State, TBalloonState::Bursting);
  EXPECT_EQ(b->State, TBalloonState::InPlay);
  EXPECT_EQ(F().BalloonList, std::vector<TBalloonSprite*>{b});
  EXPECT_EQ(cat.Combo, 2);
  // A second throw in the same move would have turned VY back to -2.
  EXPECT_EQ(cat.VY, 2);  // thrown back once: -(-2)
}

TEST_F(Collision, TouchingABalloonHoldsOffTheCloudsEvenWithoutMeeting) {
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  F().CloudTimer = 4;
  // The balloon's rectangle starts at X + 45 and the cat's ends at X + 30, so nothing pops, yet
  // the touch alone sets CloudTimer back to 0.
  TBalloonSprite* far = field.AddBalloon(1, cat.X + 40, cat.Y);  // boxes overlap, rectangles not
  Touch(cat, far);
  EXPECT_EQ(F().CloudTimer, 0);
  EXPECT_EQ(far->State, TBalloonState::InPlay);
  EXPECT_EQ(cat.VY, -5);
}

TEST_F(Collision, HelmetPiercesNineBalloonsAndPopsTheTenthWithoutAThrow) {
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  cat.SetPowerUp(TPowerUp::Helmet);
  EXPECT_EQ(cat.Sheet, &F().FeloData.Find("helm"));
  for (int i = 1; i <= 9; ++i) {
    // No move runs between these touches, so the count is cleared by hand; otherwise the cat would
    // leave the second balloon alone.
    cat.PopCount = 0;
    Touch(cat, BalloonAt(cat, 5));
    EXPECT_EQ(cat.HelmetHits, 10 - i);
    EXPECT_TRUE(cat.Tumbling);
    // Without the helmet, a meeting at d 5 would set VY to 5 and VX to 4.
    EXPECT_EQ(cat.VY, -5);
    EXPECT_EQ(cat.VX, 1);
  }
  // Clouds throw a helmeted cat back and do not count.
  Touch(cat, CloudAt(cat.X - 2, cat.Y + 5));
  EXPECT_EQ(cat.HelmetHits, 1);
  EXPECT_EQ(cat.VY, 5);
  cat.PopCount = 0;
  const int32_t before = F().Score;
  Touch(cat, BalloonAt(cat, 5));
  EXPECT_EQ(cat.PowerUp, TPowerUp::None);
  // Still the 5 the cloud gave it: the tenth pop ends the helmet but does not turn the cat.
  EXPECT_EQ(cat.VY, 5);
  EXPECT_EQ(F().Score, before + 100 * cat.Combo);
  EXPECT_EQ(F().Trampoline->PowerUp, TPowerUp::None);
}

TEST_F(Collision, BubbleIsAChildThatANewPowerUpReplaces) {
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  cat.SetPowerUp(TPowerUp::Bubble);
  TImageSprite* bubble = cat.Bubble;
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->Parent(), &cat);
  EXPECT_EQ(bubble->X, -3);
  EXPECT_EQ(bubble->Y, 10);
  EXPECT_EQ(bubble->FramePos, 8);
  EXPECT_EQ(bubble->FrameCount, 8);
  EXPECT_TRUE(bubble->FrameLoop);
  cat.SetPowerUp(TPowerUp::Bubble);
  EXPECT_TRUE(bubble->Doomed);
  ASSERT_NE(cat.Bubble, nullptr);
  // The old bubble is doomed but not yet purged, so the new one cannot have been given its
  // address.
  EXPECT_NE(cat.Bubble, bubble);
  cat.SetPowerUp(TPowerUp::Wide);
  EXPECT_EQ(cat.Bubble, nullptr);
  EXPECT_EQ(cat.PowerUp, TPowerUp::Wide);
  // Out of play nothing changes.
  F().Felo2->SetPowerUp(TPowerUp::Bubble);
  EXPECT_EQ(F().Felo2->Bubble, nullptr);
  EXPECT_EQ(F().Felo2->PowerUp, TPowerUp::None);
}

TEST_F(Collision, CloudsBreakUpInFourHitsWobblingBetween) {
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  TCloudSprite* cloud = CloudAt(300, 210);
  for (int hit = 1; hit <= 3; ++hit) {
    // The moves at the end of each round add to the cat's VY, so it is set again for the check of
    // 5 after the throw.
    cat.VY = -5;
    Touch(cat, cloud);
    EXPECT_EQ(cloud->ShakeDir, -1);  // the cloud is lower than the cat
    EXPECT_EQ(cloud->FramePos, hit);
    EXPECT_EQ(cloud->Shake, 5);
    EXPECT_FALSE(cloud->Touchable);
    EXPECT_EQ(cat.VY, 5);
    const double x = cloud->X;
    field.Move(4);
    EXPECT_FALSE(cloud->Touchable);
    EXPECT_DOUBLE_EQ(cloud->X, x + 4 * 0.75);  // half speed while it wobbles
    // The fifth move ends the wobble. Until then the cloud cannot be touched, so the cat passing
    // through these moves does not count as another hit.
    field.Move(1);
    EXPECT_TRUE(cloud->Touchable);
    // Cloud and cat have both drifted, and the cloud's rectangle shrinks with each hit, so they
    // are lined up again to be sure of the next meeting.
    cloud->X = 300;
    cat.X = 300;
    cat.Y = 200;
  }
  Touch(cat, cloud);
  EXPECT_TRUE(cloud->Doomed);
  EXPECT_TRUE(F().CloudList.empty());
}

TEST_F(Collision, ACloudRectangleShrinksWithItsDamage) {
  // The cat rectangle's right edge is X + 30; a cloud at X + 28 meets it
  // undamaged (its rectangle starts at + 2) but not after one hit (+ 5).
  TFeloSprite& cat = field.Fly(300, 200, 1, -5);
  TCloudSprite* cloud = CloudAt(300 + 28 - 2 + 1, 200);
  // The miss is tried first, because a hit makes the cloud untouchable. At 327 its rectangle
  // starts at 332 with this damage, past the cat's edge at 330, but at 329 without it.
  cloud->FramePos = 1;
  Touch(cat, cloud);
  EXPECT_EQ(cloud->Shake, 0);
  cloud->FramePos = 0;
  Touch(cat, cloud);
  EXPECT_EQ(cloud->Shake, 5);
  EXPECT_EQ(cloud->ShakeDir, 1);  // level with the cat
}

TEST_F(Collision, MultiplierRisesForThirtyTwoFrames) {
  auto* point = TSprite::Create<TPointSprite>(&F().SpriteEngine);
  point->X = 100;
  point->Y = 100;
  point->Value = 3;
  field.Move(31);
  EXPECT_EQ(field.CountOf("TPointSprite"), 1);
  // It rises 0.1 a move, which binary fractions cannot hold exactly, so the sum is compared with a
  // tolerance.
  EXPECT_NEAR(point->Y, 100 - 3.1, 1e-9);
  field.Move(1);
  // The last move has purged the sprite, so point may no longer be read; it is looked for by class
  // name instead.
  EXPECT_EQ(field.CountOf("TPointSprite"), 0);
}

}  // namespace
}  // namespace felohop
