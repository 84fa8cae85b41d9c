/*
 * Pins down the order in which the sprite engine moves, draws, touches and frees sprites, and how
 * a sprite's animation position steps. Probe sprites append a line to one shared journal from
 * their overridden hooks, and the tests compare that journal with an exact sequence, so both a
 * missing call and a swapped one fail. Tests with several phases clear the journal between them.
 * The animation cases use plain image sprites and look at the position and speed after one step.
 */
#include "engine/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace felohop {
namespace {

// A sprite that writes what happens to it into a shared journal.
class Probe : public TImageSprite {
 public:
  // Every probe is 10 x 10 and starts at position 0, so probes overlap unless a test moves them
  // apart.
  Probe(TSprite* parent, std::string name, std::vector<std::string>* journal, int z = 0)
      : TImageSprite(parent), name_(std::move(name)), journal_(journal) {
    SetZ(z);
    Width = 10;
    Height = 10;
  }
  ~Probe() override { journal_->push_back("free " + name_); }

  // The hook runs after the journal entry but before the base class step, so sprites it creates
  // already exist when the rest of the pass continues.
  void Advance(int moveUnits) override {
    journal_->push_back("move " + name_);
    if (onAdvance) onAdvance(*this);
    TImageSprite::Advance(moveUnits);
  }
  void Render() override { journal_->push_back("draw " + name_); }
  // The cast holds because the fixture puts nothing but probes into its engine; a sprite of
  // another class there would make it undefined behaviour.
  void Touch(TSprite* sprite, bool&) override {
    journal_->push_back("touch " + name_ + ">" + static_cast<Probe*>(sprite)->name_);
    if (onTouch) onTouch(*this);
  }

  std::function<void(Probe&)> onAdvance;
  std::function<void(Probe&)> onTouch;
  std::string name_;

 private:
  std::vector<std::string>* journal_;
};

// Members are destroyed in reverse order of declaration, so the engine must stay the last one:
// probes freed with it still push into the journal.
class SpriteEngineTest : public ::testing::Test {
 protected:
  // The returned pointer is only for looking at the sprite. The engine frees it in Dead,
  // FreeSprite or Clear, and it must not be used after that.
  Probe* Make(TSprite* parent, const std::string& name, int z = 0) {
    return TSprite::Create<Probe>(parent, name, &journal, z);
  }
  std::vector<std::string> DrawOrder(const TSprite& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.DrawCount(); ++i)
      names.push_back(static_cast<Probe*>(parent.DrawItems(i))->name_);
    return names;
  }

  // The journal outlives the engine, whose sprites write into it as they go.
  std::vector<std::string> journal;
  TSurface surface{640, 480};
  TSpriteEngine engine;
};

TEST_F(SpriteEngineTest, EqualZInsertedLastIsDrawnFirstAndHigherZOnTop) {
  Make(&engine, "cat", 20);
  Make(&engine, "balloon1", 0);
  Make(&engine, "tramp", 50);
  Make(&engine, "balloon2", 0);
  Make(&engine, "cloud", 20);
  EXPECT_EQ(DrawOrder(engine),
            (std::vector<std::string>{"balloon2", "balloon1", "cloud", "cat", "tramp"}));
  // Move order stays creation order.
  EXPECT_EQ(static_cast<Probe*>(engine.Items(0))->name_, "cat");
  EXPECT_EQ(static_cast<Probe*>(engine.Items(4))->name_, "cloud");
}

TEST_F(SpriteEngineTest, SettingZResortsButTheSameValueKeepsThePlace) {
  Probe* a = Make(&engine, "a", 20);
  Make(&engine, "b", 20);
  Make(&engine, "c", 60);
  a->SetZ(20);
  EXPECT_EQ(DrawOrder(engine), (std::vector<std::string>{"b", "a", "c"}));
  // A changed Z puts the sprite in front of those already at that value, so "a" lands just before
  // "c" at 60 and the order reads the same as before.
  a->SetZ(60);
  EXPECT_EQ(DrawOrder(engine), (std::vector<std::string>{"b", "a", "c"}));
  a->SetZ(10);
  EXPECT_EQ(DrawOrder(engine), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SpriteEngineTest, MoveVisitsParentThenChildrenAndSpritesMadeDuringThePassWait) {
  Probe* left = Make(&engine, "left");
  Make(left, "right");
  Make(&engine, "cat");
  // The engine has two direct children here, "left" and "cat", since "right" belongs to "left".
  // Adding "point" makes the count 3, so the second pass creates nothing more.
  left->onAdvance = [&](Probe&) {
    // Created inside the pass: appended after the counts were taken.
    if (engine.Count() == 2) Make(&engine, "point");
  };
  engine.Move(16);
  EXPECT_EQ(journal, (std::vector<std::string>{"move left", "move right", "move cat"}));
  journal.clear();
  engine.Move(16);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"move left", "move right", "move cat", "move point"}));
}

TEST_F(SpriteEngineTest, ChildMadeInItsParentsAdvanceIsMovedInTheSamePass) {
  // The child count is taken after the parent's own Advance.
  Probe* cat = Make(&engine, "cat");
  // The count check keeps the hook from adding another bubble on later passes.
  cat->onAdvance = [&](Probe& self) {
    if (self.Count() == 0) Make(&self, "bubble");
  };
  engine.Move(16);
  EXPECT_EQ(journal, (std::vector<std::string>{"move cat", "move bubble"}));
}

TEST_F(SpriteEngineTest, KillIsDeferredAndPurgeFreesLastMarkedFirstOnce) {
  Probe* a = Make(&engine, "a");
  Probe* b = Make(&engine, "b");
  Make(&engine, "c");
  a->Kill();
  b->Kill();
  a->Kill();  // a second mark changes nothing
  EXPECT_TRUE(a->Doomed);
  EXPECT_EQ(engine.Count(), 3);
  engine.Dead();
  EXPECT_EQ(journal, (std::vector<std::string>{"free b", "free a"}));
  EXPECT_EQ(engine.Count(), 1);
  EXPECT_TRUE(engine.DeadList().empty());
}

TEST_F(SpriteEngineTest, FreeingASpriteFreesItsChildrenLastFirstAndLeavesTheDeadList) {
  Probe* parent = Make(&engine, "parent");
  Make(parent, "one");
  Probe* two = Make(parent, "two");
  // "two" is marked and then freed through its parent before any purge. If its entry stayed on the
  // dead list, a later Dead would reach a freed sprite.
  two->Kill();
  engine.FreeSprite(parent);
  EXPECT_EQ(journal, (std::vector<std::string>{"free two", "free one", "free parent"}));
  EXPECT_TRUE(engine.DeadList().empty());
  EXPECT_EQ(engine.DrawCount(), 0);
}

TEST_F(SpriteEngineTest, ClearFreesMostRecentFirst) {
  Make(&engine, "first");
  Make(&engine, "second");
  engine.Clear();
  EXPECT_EQ(journal, (std::vector<std::string>{"free second", "free first"}));
  EXPECT_EQ(engine.Count(), 0);
}

TEST_F(SpriteEngineTest, DrawSkipsSpritesOutsideTheSurfaceButDrawsChildrenInZOrder) {
  engine.SetSurface(&surface);
  Probe* outside = Make(&engine, "outside");
  outside->X = 640;  // shares only an edge with the surface
  Probe* inside = Make(&engine, "inside", 10);
  inside->X = 630;  // overlaps by ten pixels
  Make(outside, "child-high", 5);
  Make(outside, "child-low", 1);
  engine.Draw();
  // The child's box is relative to its parent, so it lies outside too.
  EXPECT_EQ(journal, (std::vector<std::string>{"draw inside"}));
  journal.clear();
  // The box now spans -5 to 5 and reaches into the surface, as do those of its children, which sit
  // at offset 0. They follow their parent directly, Z 1 before Z 5, and all come before "inside"
  // at Z 10.
  outside->X = -5;
  engine.Draw();
  EXPECT_EQ(journal, (std::vector<std::string>{"draw outside", "draw child-low", "draw child-high",
                                               "draw inside"}));
}

TEST_F(SpriteEngineTest, NothingIsDrawnWithoutASurfaceOrWhenInvisible) {
  Probe* a = Make(&engine, "a");
  engine.Draw();
  EXPECT_TRUE(journal.empty());
  engine.SetSurface(&surface);
  // The sprite lies at the origin, well inside the surface, so only the flag can keep it from
  // being drawn.
  a->Visible = false;
  engine.Draw();
  EXPECT_TRUE(journal.empty());
}

TEST_F(SpriteEngineTest, BoxTruncatesTheWorldPositionTowardZero) {
  Probe* left = Make(&engine, "left");
  left->X = 280.9;
  left->Y = -0.5;
  Probe* right = Make(left, "right");
  right->X = 86;
  right->Y = -1;
  EXPECT_DOUBLE_EQ(right->AbsX(), 366.9);
  // Parent and child positions are added before truncation: 280.9 + 86 = 366.9 gives 366, and -0.5
  // + -1 = -1.5 gives -1. Rounding down instead would give a top of -2. Right and bottom are the
  // truncated corner plus the size of 10.
  const TRect box = right->GetBox();
  EXPECT_EQ(box.Left, 366);
  EXPECT_EQ(box.Top, -1);  // -1.5 truncates to -1
  EXPECT_EQ(box.Right, 376);
  EXPECT_EQ(box.Bottom, 9);
}

TEST_F(SpriteEngineTest, TouchWalkVisitsOverlappingSpritesInMoveOrder) {
  Probe* cat = Make(&engine, "cat");
  Probe* a = Make(&engine, "a");
  Probe* far = Make(&engine, "far");
  Probe* b = Make(a, "b");
  a->X = 9;    // overlaps by one pixel
  b->X = -19;  // world x -10: shares an edge only
  far->X = 100;
  EXPECT_EQ(cat->TouchWalk(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"touch cat>a"}));
  journal.clear();
  // World x is 9 - 18 = -9, so the box ends at 1 and overlaps the cat's 0 to 10 by one pixel.
  b->X = -18;
  EXPECT_EQ(cat->TouchWalk(), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"touch cat>a", "touch cat>b"}));
}

TEST_F(SpriteEngineTest, UntouchableSpriteIsSkippedWithItsChildren) {
  Probe* cat = Make(&engine, "cat");
  Probe* a = Make(&engine, "a");
  // The child overlaps the cat as well, so a walk that skipped only "a" itself would count 1.
  Make(a, "child");
  a->Touchable = false;
  EXPECT_EQ(cat->TouchWalk(), 0);
  cat->Touchable = false;
  a->Touchable = true;
  EXPECT_EQ(cat->TouchWalk(), 0);  // an untouchable subject walks nothing
}

TEST_F(SpriteEngineTest, WalkStopsWhenTheSubjectKillsItselfOrStopsColliding) {
  Probe* cat = Make(&engine, "cat");
  Make(&engine, "a");
  Make(&engine, "b");
  // "b" overlaps too, and its absence from the journal shows that the walk ended after the first
  // touch.
  cat->onTouch = [](Probe& self) { self.Kill(); };
  EXPECT_EQ(cat->TouchWalk(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"touch cat>a"}));
  EXPECT_EQ(cat->TouchWalk(), 0);  // a marked subject walks nothing
}

TEST_F(SpriteEngineTest, MarkedSpriteCanStillBeHitUntilThePurge) {
  Probe* cat = Make(&engine, "cat");
  Probe* balloon = Make(&engine, "balloon");
  balloon->Kill();
  EXPECT_EQ(cat->TouchWalk(), 1);
  engine.Dead();
  EXPECT_EQ(cat->TouchWalk(), 0);
}

TEST_F(SpriteEngineTest, SpritesMadeDuringAWalkAreNotVisited) {
  Probe* cat = Make(&engine, "cat");
  Make(&engine, "a");
  // The new sprite overlaps the cat at the origin, so only its late creation keeps it out of this
  // walk.
  cat->onTouch = [&](Probe&) { Make(&engine, "point"); };
  EXPECT_EQ(cat->TouchWalk(), 1);
  EXPECT_EQ(engine.Count(), 3);
}

// One step of a sprite's animation: the state before it and the position and speed expected after
// it.
struct AnimationCase {
  const char* name;
  bool loop;
  int count;
  double pos;
  double speed;
  double expectedPos;
  double expectedSpeed;
};

class AnimationStepTest : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationStepTest, AdvancesWrapsAndClamps) {
  const AnimationCase& c = GetParam();
  TSpriteEngine engine;
  auto* sprite = TSprite::Create<TImageSprite>(&engine);
  sprite->FrameLoop = c.loop;
  sprite->FrameCount = c.count;
  sprite->FramePos = c.pos;
  sprite->FrameSpeed = c.speed;
  sprite->Advance(16);
  // The position is compared with a tolerance because wrapping leaves rounding error. The speed is
  // either untouched or set to zero, so it must match exactly.
  EXPECT_NEAR(sprite->FramePos, c.expectedPos, 1e-9);
  EXPECT_DOUBLE_EQ(sprite->FrameSpeed, c.expectedSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationStepTest,
    ::testing::Values(AnimationCase{"LoopedAdvances", true, 6, 0, 0.05, 0.8, 0.05},
                      AnimationCase{"LoopedWrapsPastTheEnd", true, 6, 5.6, 0.05, 0.4, 0.05},
                      AnimationCase{"LoopedWrapsBackwards", true, 12, 0.4, -0.05, 11.6, -0.05},
                      AnimationCase{"LoopedWithNoPatternsRestsAtZero", true, 0, 11, 0.05, 0, 0.05},
                      AnimationCase{"OneShotStopsOnItsLastPattern", false, 4, 3.5, 0.05, 3, 0},
                      AnimationCase{"OneShotBackwardsStopsOnTheFirst", false, 12, 0.5, -0.05, 0, 0},
                      AnimationCase{"OneShotWithNoPatternsRestsAtZero", false, 0, 11, 0, 0, 0},
                      AnimationCase{"OneShotInsideItsRangeRuns", false, 7, 1, 0.03, 1.48, 0.03}),
    [](const ::testing::TestParamInfo<AnimationCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace felohop
