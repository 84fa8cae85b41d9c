// Balloons on their paths, bursting and releasing items, and the items'
// fall, bounces and catch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

using testing::TField;

// An item x over the trampoline and clear of both carriers' heads (a = 335).
constexpr double kOverTrampoline = 327;

// The log is cleared after the actors exist, so the sound checks see just what a test itself
// causes.
class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    field.CreateActors();
    field.F().TickLog.Clear();
  }
  TMainForm& F() { return field.F(); }

  // Builds an item without a balloon. The sheet index is the kind's number plus 20, the same rule
  // the release test expects of a burst balloon. Speed to the side stays as created unless the
  // test sets it.
  TItemSprite* MakeItem(TPowerUp kind, double x, double y, double vy) {
    auto* item = TSprite::Create<TItemSprite>(&F().SpriteEngine);
    item->SetSheet(F().FeloData[Number(kind) + 20]);
    item->Kind = kind;
    item->X = x;
    item->Y = y;
    item->VY = vy;
    return item;
  }
  // A cat out of the way but in play, so that items meet the group.
  void CatInPlay() {
    // Without speed or gravity the cat hangs at (40, 100) and never reaches the group, so it adds
    // no bounce or score of its own.
    TFeloSprite& cat = field.Fly(40, 100, 0, 0);
    cat.AY = 0;
  }
  TField field;
};

TEST_F(Items, BalloonSnapsOntoItsWaypointsAndLoopsBack) {
  // Each record holds a place and the velocity to take there. A velocity of zero marks the end of
  // the path.
  F().RoundLists[0] = {{0, 100, 1, 0}, {10, 100, 0, 1}, {10, 110, 0, 0}};
  TBalloonSprite* b = field.AddBalloon(1, 0, 100);
  b->VX = 1;
  // Step is the index of the waypoint the balloon is heading for. Record 0 is where it starts, so
  // it begins with 1.
  b->Step = 1;
  // At 7 the balloon is still 3 pixels short of 10, so nothing has happened yet. The next move
  // brings it to 8, which is close enough to snap.
  field.Move(7);
  EXPECT_EQ(b->X, 7);
  EXPECT_EQ(b->Step, 1);
  field.Move(1);  // within 2 pixels of (10, 100)
  EXPECT_EQ(b->X, 10);
  EXPECT_EQ(b->VX, 0);
  EXPECT_EQ(b->VY, 1);
  EXPECT_EQ(b->Step, 2);
  // Eight moves down from 100 reach 108, within 2 pixels of the last record. The balloon then
  // takes place and velocity from record 0 and heads for record 1 again.
  field.Move(8);  // reaches the end and jumps back to the start
  EXPECT_EQ(b->X, 0);
  EXPECT_EQ(b->Y, 100);
  EXPECT_EQ(b->VX, 1);
  EXPECT_EQ(b->Step, 1);
}

// Path and Step are deliberately unusable here. A balloon without velocity must not look them up,
// or it would index into an empty list.
TEST_F(Items, StillBalloonNeverReadsAPath) {
  TBalloonSprite* b = field.AddBalloon(1, 50, 60);
  b->Path = 9;  // empty
  b->Step = 99;
  field.Move(10);
  EXPECT_EQ(b->X, 50);
  EXPECT_EQ(b->Y, 60);
}

// Y is the height of the balloon when it bursts. Released says whether an item must come out.
struct TReleaseCase {
  TPowerUp ItemKind;
  double Y;
  bool Released;
};

class ItemsRelease : public Items, public ::testing::WithParamInterface<TReleaseCase> {};

// The item appears 4 pixels right of and below the balloon's corner. The balloon itself shifts by
// -5 and -8 as it changes to its bursting sheet, so the item's place has to be worked out from the
// old corner. The sound is the same with or without an item.
TEST_P(ItemsRelease, BurstingBalloonReleasesItsItem) {
  const TReleaseCase& c = GetParam();
  TBalloonSprite* b = field.AddBalloon(2, 100, c.Y);
  b->ItemKind = c.ItemKind;
  b->Pop();
  TItemSprite* item = field.Last<TItemSprite>();
  // Has to be an assertion that checks both ways, since a missing item and an unwanted one are
  // equally wrong.
  ASSERT_EQ(item != nullptr, c.Released);
  if (item != nullptr) {
    EXPECT_EQ(item->Kind, c.ItemKind);
    EXPECT_EQ(item->X, 104);
    EXPECT_EQ(item->Y, c.Y + 4);
    EXPECT_EQ(item->Sheet, &F().FeloData[Number(c.ItemKind) + 20]);
    EXPECT_EQ(item->Z(), 20);
    EXPECT_EQ(item->Bounces, 1);
  }
  EXPECT_EQ(b->Sheet, &F().BalloonData.Find("ppurple"));
  EXPECT_EQ(b->X, 95);
  EXPECT_EQ(b->Y, c.Y - 8);
  EXPECT_EQ(F().TickLog.Sounds, std::vector<std::string>{"Explosion"});
}

// The height limit concerns weights alone: 199.9 still releases one and 200 does not, while a
// helmet comes out even at 300.
INSTANTIATE_TEST_SUITE_P(All, ItemsRelease,
                         ::testing::Values(TReleaseCase{TPowerUp::Weight, 199.9, true},
                                           TReleaseCase{TPowerUp::Weight, 200,
                                                        false},  // a low weight is lost
                                           TReleaseCase{TPowerUp::Helmet, 300, true},
                                           TReleaseCase{TPowerUp::None, 100, false}));

TEST_F(Items, BurstingBalloonIsGoneAfterFourMoves) {
  TBalloonSprite* b = field.AddBalloon(0, 100, 100);
  b->Burst(true);
  field.Move(3);
  EXPECT_EQ(field.CountOf("TBalloonSprite"), 1);
  field.Move(1);
  EXPECT_EQ(field.CountOf("TBalloonSprite"), 0);
}

TEST_F(Items, BurstWithoutAHitDoesNothing) {
  TBalloonSprite* b = field.AddBalloon(0, 100, 100);
  // The balloon carries something, so a wrongly released item would be noticed.
  b->ItemKind = TPowerUp::Bubble;
  b->Burst(false);
  EXPECT_EQ(b->State, TBalloonState::InPlay);
  EXPECT_EQ(field.Last<TItemSprite>(), nullptr);
  EXPECT_TRUE(F().TickLog.Sounds.empty());
}

// Offset is the distance from the target's left edge b to the item's reference point a. VX is the
// sideways speed the item must take from there, and it is compared only when Hit is true.
struct TItemWindowCase {
  const char* Target;
  int Offset;  // a - b
  bool Hit;
  int VX;
};

class ItemsWindow : public Items, public ::testing::WithParamInterface<TItemWindowCase> {};

TEST_P(ItemsWindow, RecordsWhatTheFallingItemIsOver) {
  const TItemWindowCase& c = GetParam();
  const std::string target = c.Target;
  TSprite* sprite = target == "left"    ? static_cast<TSprite*>(F().LeftOya)
                    : target == "right" ? static_cast<TSprite*>(F().RightOya)
                                        : static_cast<TSprite*>(F().Trampoline);
  const int b = static_cast<int>(sprite->AbsX());
  // The reference point is the whole part of X plus 8, so 8 is taken off to reach the wanted
  // offset. The extra 0.25 makes sure that the fraction really is dropped.
  TItemSprite* item = MakeItem(TPowerUp::Bubble, b + c.Offset - 8 + 0.25, 405, 3);
  item->VX = 2;
  bool done = false;
  // Calls the collision handler directly, without a move, so place and speed are exactly those set
  // above. The outcome is read from the item's own fields.
  item->Touch(sprite, done);
  const bool hit = target == "left"    ? item->LeftHit
                   : target == "right" ? item->RightHit
                                       : item->TrampHit;
  EXPECT_EQ(hit, c.Hit);
  if (c.Hit) {
    EXPECT_EQ(target == "left"    ? item->LeftVX
              : target == "right" ? item->RightVX
                                  : item->TrampVX,
              c.VX);
  }
}

// The rows sit on both sides of each limit. The left head reaches from -7 to 40, the right one
// from -16 to 31 and the trampoline from -20 to 82. On the left head the push turns from -4 to 4
// between 14 and 15.
INSTANTIATE_TEST_SUITE_P(
    All, ItemsWindow,
    ::testing::Values(TItemWindowCase{"left", -8, false, 0}, TItemWindowCase{"left", -7, true, -8},
                      TItemWindowCase{"left", 3, true, -4}, TItemWindowCase{"left", 14, true, -4},
                      TItemWindowCase{"left", 15, true, 4}, TItemWindowCase{"left", 28, true, 8},
                      TItemWindowCase{"left", 40, true, 8}, TItemWindowCase{"left", 41, false, 0},
                      TItemWindowCase{"right", -17, false, 0},
                      TItemWindowCase{"right", -16, true, -8},
                      TItemWindowCase{"right", -6, true, -4}, TItemWindowCase{"right", 6, true, 4},
                      TItemWindowCase{"right", 19, true, 8}, TItemWindowCase{"right", 32, false, 0},
                      TItemWindowCase{"tramp", -21, false, 0},
                      TItemWindowCase{"tramp", -20, true, 0}, TItemWindowCase{"tramp", 82, true, 0},
                      TItemWindowCase{"tramp", 83, false, 0}),
    [](const auto& p) {
      // GoogleTest names cannot hold a minus sign, so -8 on the left becomes leftMinus8 and stays
      // distinct from a positive 8.
      return std::string(p.param.Target) + (p.param.Offset < 0 ? "Minus" : "") +
             std::to_string(std::abs(p.param.Offset));
    });

// VY is the falling speed before the move, and WantVY the speed upwards after the bounce. Sounds
// must match in order as well as in content.
struct TCarrierBounceCase {
  TPowerUp Kind;
  double VY;
  double WantVY;
  TOyaState WantCarrierState;
  std::vector<std::string> Sounds;
};

class ItemsCarrierBounce : public Items,
                           public ::testing::WithParamInterface<TCarrierBounceCase> {};

TEST_P(ItemsCarrierBounce, BouncesOffTheHeadAndStrikesIt) {
  const TCarrierBounceCase& c = GetParam();
  CatInPlay();
  F().LeftOya->State = TOyaState::Walking;
  // Emptied once more, so that nothing logged while the scene was set up counts.
  F().TickLog.Clear();
  // Over the left carrier's head (a = b + 20), reaching the line 405 with
  // VY + 1 after the move.
  TItemSprite* item = MakeItem(c.Kind, 280 + 20 - 8, 405 - c.VY, c.VY);
  field.Move(1);
  EXPECT_EQ(item->Y, 378);
  EXPECT_EQ(item->VY, c.WantVY);
  // The item is 20 pixels into the left head, in the zone that pushes it to the right at 4.
  EXPECT_EQ(item->VX, 4);
  EXPECT_EQ(item->Bounces, 2);
  EXPECT_EQ(F().LeftOya->State, c.WantCarrierState);
  EXPECT_EQ(F().TickLog.Sounds, c.Sounds);
}

// The rebound is the speed on arrival plus 10, turned upwards: 8 arrives as 9 and leaves at -19, 9
// arrives as 10 and leaves at exactly -20. A weight does not follow this and leaves at -10.
INSTANTIATE_TEST_SUITE_P(
    All, ItemsCarrierBounce,
    ::testing::Values(
        // -25 capped at -20
        TCarrierBounceCase{TPowerUp::Bubble, 14, -20, TOyaState::Struck, {"pop"}},
        TCarrierBounceCase{TPowerUp::Bubble, 9, -20, TOyaState::Struck, {"pop"}},
        TCarrierBounceCase{TPowerUp::Plus, 8, -19, TOyaState::Struck, {"pop"}},
        TCarrierBounceCase{TPowerUp::Weight, 14, -10, TOyaState::Crushed, {"16t", "pop"}}));

struct TCatchCase {
  TPowerUp Held;  // the trampoline's power-up before
  int Bounces;    // B
  int32_t Score;  // points added
  int Shown;      // multiplier shown, 0 for none
};

class ItemsCatch : public Items, public ::testing::WithParamInterface<TCatchCase> {};

// From 398 a speed of 9 takes the item to 407, past the line at 405, in the one move. Its
// reference point is 335, which is 30 into the trampoline and outside both heads.
TEST_P(ItemsCatch, TheTrampolineCatchesAndPays) {
  const TCatchCase& c = GetParam();
  CatInPlay();
  F().Trampoline->SetPowerUp(c.Held, 0);
  // The score is set after the held power-up, so just the catch is measured.
  F().Score = 0;
  F().TickLog.Clear();
  TItemSprite* item = MakeItem(TPowerUp::Helmet, kOverTrampoline, 398, 9);
  item->Bounces = c.Bounces;
  field.Move(1);
  EXPECT_TRUE(item->Landed);
  EXPECT_EQ(item->Y, 432);
  EXPECT_EQ(item->Z(), 60);
  EXPECT_EQ(item->FramePos, 1);
  EXPECT_EQ(F().Score, c.Score);
  EXPECT_EQ(F().Trampoline->PowerUp, TPowerUp::Helmet);
  EXPECT_EQ(F().Felo1->PowerUp, TPowerUp::Helmet);
  EXPECT_EQ(F().TickLog.Sounds, std::vector<std::string>{"key"});
  TPointSprite* point = field.Last<TPointSprite>();
  EXPECT_EQ(point != nullptr, c.Shown != 0);
  if (point != nullptr) {
    EXPECT_EQ(point->Value, c.Shown);
    EXPECT_EQ(point->Y, 420);
  }
  // Lies there for 500 units, then goes.
  field.Move(31);
  EXPECT_EQ(field.CountOf("TItemSprite"), 1);
  field.Move(1);
  EXPECT_EQ(field.CountOf("TItemSprite"), 0);
}

// An item pays 1000 times its bounce count, and the multiplier is shown from 2 upwards. If the
// same kind is already held, the multiplier doubles and SetPowerUp doubles the points again: one
// bounce shows 2 and pays 4000, three show 6 and pay 12000.
INSTANTIATE_TEST_SUITE_P(All, ItemsCatch,
                         ::testing::Values(TCatchCase{TPowerUp::None, 1, 1000, 0},
                                           TCatchCase{TPowerUp::None, 2, 2000, 2},
                                           TCatchCase{TPowerUp::Wide, 3, 3000, 3},
                                           TCatchCase{TPowerUp::Helmet, 1, 4000, 2},
                                           TCatchCase{TPowerUp::Helmet, 3, 12000, 6}));

TEST_F(Items, WeightOnTheTrampolineCrushesCostsAndFallsThrough) {
  CatInPlay();
  // High enough for the cost to show in full: 8000 - 5000 = 3000.
  F().Score = 8000;
  F().TickLog.Clear();
  TItemSprite* weight = MakeItem(TPowerUp::Weight, kOverTrampoline, 398, 9);
  field.Move(1);
  EXPECT_EQ(F().Score, 3000);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Crushed);
  EXPECT_EQ(F().RightOya->State, TOyaState::Crushed);
  EXPECT_EQ(F().Trampoline->State, TTrampolineState::Weighted);
  EXPECT_EQ(weight->VY, -10);
  EXPECT_EQ(weight->Bounces, 2);
  EXPECT_FALSE(weight->Landed);
  EXPECT_EQ(F().TickLog.Sounds, (std::vector<std::string>{"16t", "pop"}));
  // Up from 432 at -10 and down again through everything: below 432 in the 22nd move.
  field.Move(21);
  // The speeds of these moves run from -10 to 10 and add up to zero, so the weight is back at
  // exactly 432 and still exists. The next move adds 11 and takes it below.
  EXPECT_EQ(field.CountOf("TItemSprite"), 1);
  field.Move(1);
  EXPECT_EQ(field.CountOf("TItemSprite"), 0);
  // Coming down again over the trampoline must not cost a second time.
  EXPECT_EQ(F().Score, 3000);
}

// The first move ends at 424 + 5 = 429, above the ground. The second would end at 435 and is held
// at 432. With no cat in play the landing gives no power-up.
TEST_F(Items, WithNoCatInPlayItemsLandOnTheGround) {
  TItemSprite* item = MakeItem(TPowerUp::Bubble, kOverTrampoline, 424, 5);
  field.Move(1);
  EXPECT_FALSE(item->Landed);
  EXPECT_EQ(item->Y, 429);
  field.Move(1);
  EXPECT_TRUE(item->Landed);
  EXPECT_EQ(item->Y, 432);
  EXPECT_EQ(item->Z(), 60);
  EXPECT_EQ(F().Trampoline->PowerUp, TPowerUp::None);
}

TEST_F(Items, ItemsTurnAtTheSideWalls) {
  // Moves to 11, past the left limit of 12, so it is put on the limit and its speed turned round.
  // The other item would reach 592 and is held at 591. Both are rising, so no landing interferes.
  TItemSprite* left = MakeItem(TPowerUp::Bubble, 14, 100, -5);
  left->VX = -3;
  TItemSprite* right = MakeItem(TPowerUp::Bubble, 590, 100, -5);
  right->VX = 2;
  field.Move(1);
  EXPECT_EQ(left->X, 12);
  EXPECT_EQ(left->VX, 3);
  EXPECT_EQ(right->X, 591);
  EXPECT_EQ(right->VX, -2);
}

}  // namespace
}  // namespace felohop
