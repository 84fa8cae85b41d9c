#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/slot_runner.h"
#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

// A whole game on the headless back end, played by the autoplayer through
// the slot runner, as the replay runner plays it.
class TAutoGame {
 public:
  testing::TField Field;
  TSlotRunner Slots{*Field.Form};
  long Ticks = 0;
  int LowestLives = 3;
  std::set<std::string> ClassesSeen;

  TAutoGame(uint32_t seed) {
    Field.Form->RandomGen.Seed(seed);
    Field.Form->FormCreate();
    Field.Form->DXTimerActivate();
    // The rules only: the actors are not drawn, which keeps a long game fast
    // enough for the sanitizer build.
    Field.Form->SpriteEngine.SetSurface(nullptr);
    Slots.SetAutoPlay(true);
  }

  void Tick() {
    TMainForm& f = *Field.Form;
    ASSERT_EQ(Slots.Step(), TSlotRunner::TSlot::Ticked);
    ++Ticks;
    if (f.GameState == TGameState::Play || f.GameState == TGameState::Clear)
      LowestLives = std::min(LowestLives, f.Lives);
    for (int i = 0; i < f.SpriteEngine.Count(); ++i) {
      TSprite* s = f.SpriteEngine.Items(i);
      ClassesSeen.insert(s->ClassName());
      for (int j = 0; j < s->Count(); ++j) ClassesSeen.insert(s->Items(j)->ClassName());
    }
  }

  // What must hold after every tick of a game in progress.
  void CheckField() {
    TMainForm& f = *Field.Form;
    if (f.GameState != TGameState::Play && f.GameState != TGameState::Clear) return;
    for (TBalloonSprite* b : f.BalloonList) {
      ASSERT_EQ(b->State, TBalloonState::InPlay);
      ASSERT_FALSE(b->Doomed);
      ASSERT_TRUE(b->Touchable);
    }
    for (TCloudSprite* c : f.CloudList) {
      ASSERT_FALSE(c->Doomed);
      ASSERT_GE(c->X, -65);
      ASSERT_LE(c->X, 641);
    }
    // The forced cloud at 0 seconds may add one above the limit.
    ASSERT_LE(static_cast<int>(f.CloudList.size()), f.CloudMax + 1);
    for (TFeloSprite* cat : {f.Felo1, f.Felo2}) {
      ASSERT_NE(cat, nullptr);
      if (cat->State != TCatState::InPlay) continue;
      ASSERT_GE(cat->X, 12);
      ASSERT_LE(cat->X, 591);
      ASSERT_LE(cat->Y, 415);
      ASSERT_GE(cat->VY, -27 - 1e-9);
    }
    ASSERT_GE(f.LeftOya->X, 0);
    ASSERT_LE(f.LeftOya->X, 506);  // the wide limit binds only while steering
  }
};

TEST(AutoplaySoak, ReachesStage21WithoutAFault) {
  TAutoGame game(20260101u);
  while (game.Ticks < 60000 && game.Field.Form->Stage < 21) {
    ASSERT_NO_FATAL_FAILURE(game.Tick());
    ASSERT_NO_FATAL_FAILURE(game.CheckField()) << "tick " << game.Ticks;
  }
  const TMainForm& f = *game.Field.Form;
  EXPECT_GE(f.Stage, 21) << "after " << game.Ticks << " ticks";
  EXPECT_EQ(f.GameState, TGameState::Play);
  EXPECT_GT(game.LowestLives, 0);
  for (const char* name : {"TLeftOyaSprite", "TRightOyaSprite", "TTrampolineSprite",
                           "TTrampolineBackSprite", "TFeloSprite", "TBalloonSprite", "TCloudSprite",
                           "TItemSprite", "TPointSprite", "TImageSprite"})
    EXPECT_TRUE(game.ClassesSeen.count(name)) << name;
  std::printf("autoplay: stage %d after %ld ticks, score %d, lives %d (lowest %d)\n", f.Stage,
              game.Ticks, f.Score, f.Lives, game.LowestLives);
}

}  // namespace
}  // namespace felohop
