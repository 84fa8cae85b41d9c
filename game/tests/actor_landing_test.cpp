// The cat's and the items' landing windows side by side: they differ by a
// pixel or two on purpose, and exactly where the game's rules say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

using testing::TField;

class LandingWindows : public ::testing::Test {
 protected:
  void SetUp() override { field.CreateActors(); }
  TMainForm& F() { return field.F(); }
  TField field;
};

// What a falling body records over one target: whether it is over it, and
// the speed it takes ("-" when not over).
template <typename TBody>
std::string Recorded(TBody& body, const std::string& target) {
  const bool hit = target == "left"    ? body.LeftHit
                   : target == "right" ? body.RightHit
                                       : body.TrampHit;
  if (!hit) return "-";
  return std::to_string(target == "left"    ? body.LeftVX
                        : target == "right" ? body.RightVX
                                            : body.TrampVX);
}

TEST_F(LandingWindows, CatAndItemDifferOnlyWhereTheRulesSay) {
  auto* item = TSprite::Create<TItemSprite>(&F().SpriteEngine);
  TFeloSprite& cat = *F().Felo1;
  std::vector<std::string> differences;
  for (const std::string target : {"left", "right", "tramp"}) {
    TSprite* sprite = target == "left"    ? static_cast<TSprite*>(F().LeftOya)
                      : target == "right" ? static_cast<TSprite*>(F().RightOya)
                                          : static_cast<TSprite*>(F().Trampoline);
    const int b = static_cast<int>(sprite->AbsX());
    for (int offset = -40; offset <= 130; ++offset) {
      // Both fall with a small sideways speed, so the trampoline adds no
      // random nudge; a = trunc(X) + 8 = b + offset.
      const double x = b + offset - 8 + 0.5;
      field.Fly(x, 400, 3, 4);
      cat.LeftHit = cat.RightHit = cat.TrampHit = false;
      item->X = x;
      item->VX = 3;
      item->VY = 4;
      item->LeftHit = item->RightHit = item->TrampHit = false;
      bool done = false;
      cat.Touch(sprite, done);
      item->Touch(sprite, done);
      const std::string mine = Recorded(cat, target), its = Recorded(*item, target);
      if (mine != its)
        differences.push_back(target + " " + std::to_string(offset) + ": cat " + mine + ", item " +
                              its);
    }
  }
  EXPECT_EQ(differences, (std::vector<std::string>{
                             // The item's left head starts a pixel further out ...
                             "left -7: cat -, item -8",
                             // ... its -4 zone ends two pixels sooner ...
                             "left 15: cat -4, item 4",
                             "left 16: cat -4, item 4",
                             // ... and it reaches two pixels further in.
                             "left 39: cat -, item 8",
                             "left 40: cat -, item 8",
                             // The cat's trampoline starts a pixel further out.
                             "tramp -21: cat 0, item -",
                         }));
}

// A cat that went past the line 415 and bounced off the left head on the
// line 373 finds nothing on the line 405 (it is rising by then). It is held
// on the trampoline's edge only from t - 20 on: the hold starts at t - 21
// exclusive, the items' bound, not the cat's own t - 22.
TEST_F(LandingWindows, CatHeldOnTheTrampolinesEdgeFromTheItemsBound) {
  const int t = static_cast<int>(F().Trampoline->X);
  struct {
    int Offset;
    TCatState Want;
  } cases[] = {{-21, TCatState::Fallen}, {-20, TCatState::InPlay}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Offset);
    TField fresh;
    fresh.CreateActors();
    TFeloSprite& cat = fresh.Fly(t + c.Offset - 8, 380, 0, 40);
    fresh.Move(1);
    EXPECT_EQ(cat.VY, -27) << "bounced off the left head";
    EXPECT_EQ(cat.State, c.Want);
    if (c.Want == TCatState::InPlay) {
      EXPECT_TRUE(cat.TrampHit);
      EXPECT_EQ(cat.Y, 405);
    }
  }
}

}  // namespace
}  // namespace felohop
