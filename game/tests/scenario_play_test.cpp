// Whole sequences of play through the form's own tick and mouse handlers:
// a landing, a tumble off a carrier's head, a lost life, a caught item and a
// cleared stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tests/actor_fixture.h"

namespace felohop {
namespace {

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    F().RandomGen.Seed(99);
    F().FormCreate();
    F().DXTimerActivate();
    Tick();
    F().DXDrawClick();
    Tick();  // the title sees the click: the first stage begins
    ASSERT_EQ(F().GameState, TGameState::Play);
    ASSERT_EQ(F().Stage, 1);
  }
  TMainForm& F() { return field.F(); }
  // Ticks n frames; returns the sounds they started.
  std::vector<std::string> Tick(int n = 1) {
    std::vector<std::string> sounds;
    for (int i = 0; i < n; ++i) {
      F().DXTimerTimer();
      sounds.insert(sounds.end(), F().TickLog.Sounds.begin(), F().TickLog.Sounds.end());
    }
    return sounds;
  }
  static bool Has(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
  }
  // The pointer moves by dx: the group follows while it may be steered.
  void Steer(int dx) {
    const int x = F().LastMouseX + dx;
    field.Display.MovePointer(x, 240);
    F().DXDrawMouseMove(x, 240);
  }
  testing::TField field;
};

TEST_F(Scenario, FirstLandingThrowsTheCatUpFromTheTrampoline) {
  Tick(63);
  EXPECT_EQ(F().Felo1->State, TCatState::Waiting);
  Tick(1);
  EXPECT_EQ(F().Felo1->State, TCatState::InPlay);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Walking);
  EXPECT_EQ(F().LastMouseX, 320);
  EXPECT_FALSE(Has(Tick(8), "pop"));
  EXPECT_TRUE(Has(Tick(1), "pop"));
  EXPECT_EQ(F().Felo1->VY, -19);
  EXPECT_EQ(F().Trampoline->State, TTrampolineState::Bouncing);
}

TEST_F(Scenario, LandingOnTheLeftCarriersFarEdgeTumblesTheCat) {
  Tick(64);
  Steer(20);  // left carrier at 300: the cat (a = 333) is 33 pixels in
  EXPECT_EQ(F().LeftOya->X, 300);
  EXPECT_EQ(F().Trampoline->X, 325);
  // Standing at y 376 the cat is below the line 373 from its first fall.
  const auto sounds = Tick(1);
  EXPECT_TRUE(Has(sounds, "pop"));
  TFeloSprite& cat = *F().Felo1;
  EXPECT_TRUE(cat.Tumbling);
  EXPECT_EQ(cat.VX, 8);
  EXPECT_EQ(cat.VY, -11);
  EXPECT_EQ(cat.Y, 376);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Struck);
  EXPECT_EQ(F().Trampoline->State, TTrampolineState::Unused);  // the trampoline never saw it
  Tick(13);
  EXPECT_TRUE(cat.Tumbling);
  Tick(1);
  EXPECT_FALSE(cat.Tumbling);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Walking);
}

TEST_F(Scenario, MissingTheCatCostsALifeAndPutsTheFieldBack) {
  Tick(64);
  Steer(-280);  // the group to the far left

  EXPECT_EQ(F().LeftOya->X, 0);
  std::vector<std::string> sounds = Tick(11);  // held at 405 three times on the way
  EXPECT_FALSE(Has(sounds, "dead"));
  EXPECT_EQ(F().Felo1->Y, 405);
  sounds = Tick(1);
  EXPECT_TRUE(Has(sounds, "dead"));
  EXPECT_EQ(F().Felo1->State, TCatState::Fallen);
  EXPECT_EQ(F().LeftOya->State, TOyaState::NoCatLeft);
  // Steering does nothing with no cat in play.
  Steer(100);
  EXPECT_EQ(F().LeftOya->X, 0);
  Tick(62);
  EXPECT_EQ(F().Lives, 3);
  Tick(1);
  EXPECT_EQ(F().Lives, 2);
  EXPECT_EQ(F().Felo1->State, TCatState::Waiting);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Waiting);
  EXPECT_EQ(F().LeftOya->X, 280);
  EXPECT_EQ(F().CloudTimer, -10);
  EXPECT_EQ(F().GameState, TGameState::Play);
  // While the carriers wait, the countdown pauses.
  const int timeLeft = F().TimeLeft;
  Tick(60);
  EXPECT_EQ(F().TimeLeft, timeLeft);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Waiting);
}

TEST_F(Scenario, LosingTheLastLifeEndsTheGame) {
  F().Lives = 1;
  Tick(64);
  Steer(-280);
  Tick(12 + 63);
  EXPECT_EQ(F().GameState, TGameState::GameOver);
  EXPECT_EQ(F().Lives, 0);
}

TEST_F(Scenario, ACaughtItemPaysAndArmsTheCat) {
  Tick(70);  // the cat is falling towards the trampoline
  auto* item = TSprite::Create<TItemSprite>(&F().SpriteEngine);
  item->SetSheet(F().FeloData[22]);
  item->Kind = TPowerUp::Helmet;
  item->X = 327;  // over the trampoline, between the carriers' heads
  item->Y = 300;
  const int32_t score = F().Score;
  std::vector<std::string> sounds = Tick(15);  // reaches the line 405 in the 15th move
  EXPECT_TRUE(Has(sounds, "key"));
  EXPECT_TRUE(item->Landed);
  EXPECT_EQ(F().Score - score, 1000);
  EXPECT_EQ(F().Trampoline->PowerUp, TPowerUp::Helmet);
  EXPECT_EQ(F().Felo1->PowerUp, TPowerUp::Helmet);
  EXPECT_EQ(F().Felo1->HelmetHits, 10);
}

TEST_F(Scenario, ClearingAStagePaysTheTimeBonusAndBuildsTheNext) {
  Tick(64);
  F().LaunchCloud();
  std::vector<TBalloonSprite*> balloons = F().BalloonList;
  for (TBalloonSprite* b : balloons) b->Pop();
  F().TimeLeft = 25;
  const int32_t score = F().Score;
  std::vector<std::string> sounds = Tick(1);
  EXPECT_EQ(F().GameState, TGameState::Clear);
  EXPECT_TRUE(Has(sounds, "clear"));
  EXPECT_TRUE(F().CloudList.empty());
  EXPECT_EQ(F().Felo1->AY, 0);  // posed in the air
  EXPECT_TRUE(F().Felo1->Tumbling);
  sounds = Tick(61 + 26 + 91);
  EXPECT_EQ(F().Score - score, 2500);
  EXPECT_EQ(F().GameState, TGameState::Play);
  EXPECT_EQ(F().Stage, 2);
  EXPECT_EQ(F().BalloonList.size(), 52u);
  EXPECT_EQ(F().TimeLeft, 70);
  EXPECT_EQ(F().Felo1->State, TCatState::Waiting);
  EXPECT_EQ(F().Felo1->AY, 1);
  EXPECT_EQ(F().LeftOya->State, TOyaState::Waiting);
  EXPECT_EQ(F().RoundLists[0].size(), 5u);
}

}  // namespace
}  // namespace felohop
