/*
 * Checks the main form around the game itself: start-up, shutdown, the switch between full screen
 * and window, the pause caption, closing with Esc, and the dump of its state. Most tests let the
 * harness build and start the form, then call its event handlers directly and look at the form,
 * the display and the stored score. Failures are set up before the call that meets them: a display
 * told to fail its next initialization, or a sound device that refuses to open.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/fhFelo.h"
#include "game/fhOya.h"
#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::TShellHarness;

TEST(ShellStartup, StartsFullScreenWithSoundOnTheTitle) {
  TShellHarness h;
  // Stored before Start because the best score is read during start-up; HiScore below must show
  // the same 1234.
  h.Scores.SetScore(1234);
  h.Start();
  TMainForm& f = *h.Form;
  EXPECT_TRUE(f.FullScreen);
  EXPECT_TRUE(h.Display.FullScreen());
  EXPECT_TRUE(h.Display.CanDraw());
  EXPECT_FALSE(h.Display.PointerShown());
  EXPECT_TRUE(f.TimerEnabled());
  EXPECT_TRUE(f.SoundOn);
  EXPECT_TRUE(h.Sound.Open());
  EXPECT_EQ(f.GameState, TGameState::Title);
  EXPECT_EQ(f.Stage, 0);
  EXPECT_EQ(f.HiScore, 1234);
  EXPECT_EQ(h.Display.Caption(), "felohop");
  EXPECT_EQ(f.LeftOya, nullptr);
  EXPECT_TRUE(f.BalloonList.empty());
}

TEST(ShellStartup, RandomGeneratorIsSeededFromTheClock) {
  TShellHarness a;
  TShellHarness b;
  a.Start();
  b.Start();
  TRandom expected(a.System.ClockSeed());
  // Both forms are compared with the one generator seeded from a's clock, so the two harness
  // clocks have to give the same seed. The match also needs start-up to draw no number of its own,
  // since that would shift the sequence.
  const int first = expected.Random(1000);
  EXPECT_EQ(a.Form->Random(1000), first);
  EXPECT_EQ(b.Form->Random(1000), first);
}

class SilentDevice : public THeadlessSound {
 public:
  // Reports the failure by its return value; a failed display, in contrast, makes FormCreate
  // throw.
  bool Initialize() override { return false; }
};

TEST(ShellStartup, MissingSoundDeviceLeavesTheGameSilentButRunning) {
  // The harness brings its own sound device, so the form is put together by hand here. The form is
  // declared last and therefore destroyed first, while the objects passed to it still exist.
  THeadlessDisplay display;
  SilentDevice sound;
  THeadlessSystem system;
  TMemoryScoreFile scores;
  TMainForm form(display, sound, system, scores, testing::ColouredAssets());
  form.FormCreate();
  EXPECT_FALSE(form.SoundOn);
  EXPECT_EQ(form.GameState, TGameState::Title);
  form.PlaySound("clear");
  // With SoundOn false the request is dropped before it reaches the tick's log, unlike the music
  // request below, which is logged but leaves no entry at the device.
  EXPECT_TRUE(form.TickLog.Sounds.empty());
  // Music does not ask SoundOn: it is handed to the device, which is closed.
  form.PlayMusic("70sec");
  EXPECT_EQ(form.TickLog.Music, std::vector<std::string>{"+70sec"});
  EXPECT_TRUE(sound.Log().empty());
}

TEST(ShellStartup, FailedDisplayStartThrowsAndKeepsTheStoredBestScore) {
  TShellHarness h;
  h.Scores.SetScore(777);
  // Arms one failure for the next initialization. FormCreate is called directly so that the
  // exception reaches the test.
  h.Display.FailNextInitialize();
  EXPECT_THROW(h.Form->FormCreate(), std::runtime_error);
  TMainForm& f = *h.Form;
  EXPECT_FALSE(h.Display.CanDraw());
  EXPECT_FALSE(f.TimerEnabled());
  // Start-up stopped at the display: no sound, no title, no best score read.
  EXPECT_FALSE(f.SoundOn);
  EXPECT_EQ(f.GameState, TGameState::None);
  EXPECT_EQ(f.HiScore, 0);
  f.FormDestroy();
  // HiScore is still 0 because the stored score was never read; writing it at shutdown would
  // replace the 777.
  EXPECT_EQ(h.Scores.Writes(), 0);
  EXPECT_EQ(h.Scores.Score(), 777);
}

TEST(ShellStartup, ShutdownWritesTheBestScoreOnce) {
  TShellHarness h;
  h.Start();
  // Changed on the form alone, so the stored 4200 can only come from FormDestroy.
  h.Form->HiScore = 4200;
  h.Form->FormDestroy();
  EXPECT_EQ(h.Scores.Writes(), 1);
  EXPECT_EQ(h.Scores.Score(), 4200);
  EXPECT_FALSE(h.Form->TimerEnabled());
}

TEST(ShellStartup, AltEnterSwitchesBetweenWindowAndFullScreen) {
  TShellHarness h;
  h.Start();
  TMainForm& f = *h.Form;
  // The second argument says whether Alt is held.
  f.FormKeyDown(TKey::Return, true);
  EXPECT_FALSE(f.FullScreen);
  EXPECT_FALSE(h.Display.FullScreen());
  EXPECT_TRUE(h.Display.PointerShown());
  EXPECT_TRUE(f.TimerEnabled());
  f.FormKeyDown(TKey::Return, true);
  EXPECT_TRUE(f.FullScreen);
  EXPECT_TRUE(h.Display.FullScreen());
  EXPECT_FALSE(h.Display.PointerShown());
  // Enter alone is no switch.
  f.FormKeyDown(TKey::Return, false);
  EXPECT_TRUE(f.FullScreen);
  EXPECT_FALSE(f.CloseRequested());
}

TEST(ShellStartup, FailedSwitchStopsTheGameUntilTheNextAltEnter) {
  TShellHarness h;
  h.Start();
  TMainForm& f = *h.Form;
  h.Tick();
  // Taken after a drawn tick, as the base for telling later whether a tick reached the screen.
  const int flips = h.Display.Flips();
  h.Display.FailNextInitialize();
  // The display's failure passes out through the key handler, with the timer already stopped and
  // the display unable to draw.
  EXPECT_THROW(f.FormKeyDown(TKey::Return, true), std::runtime_error);
  EXPECT_FALSE(f.TimerEnabled());
  EXPECT_FALSE(h.Display.CanDraw());
  // A tick that finds the display shut down does nothing at all.
  f.DXDrawClick();
  // The click made just before is not lost in this idle tick: it stays pending and starts the game
  // once the display can draw again.
  h.Tick();
  EXPECT_EQ(h.Display.Flips(), flips);
  EXPECT_EQ(f.GameState, TGameState::Title);
  // The failed attempt was the window; the next one is full screen again.
  f.FormKeyDown(TKey::Return, true);
  EXPECT_TRUE(f.FullScreen);
  EXPECT_TRUE(h.Display.FullScreen());
  EXPECT_TRUE(f.TimerEnabled());
  h.Tick();
  EXPECT_EQ(h.Display.Flips(), flips + 1);
  EXPECT_EQ(f.GameState, TGameState::Play) << "the click waited for the next drawable tick";
}

TEST(ShellStartup, CaptionShowsThePause) {
  TShellHarness h;
  h.Start();
  h.Form->DXTimerDeactivate();
  EXPECT_EQ(h.Display.Caption(), "felohop [Pause]");
  h.Form->DXTimerActivate();
  EXPECT_EQ(h.Display.Caption(), "felohop");
}

// Esc closes the program whatever the game is doing, and the best score is
// still written afterwards.
class EscapeInState : public ::testing::TestWithParam<TGameState> {};

TEST_P(EscapeInState, ClosesTheProgram) {
  TShellHarness h;
  h.Start();
  TMainForm& f = *h.Form;
  const TGameState state = GetParam();
  // The states after the title are reached through a started game, as their ticks need the actors
  // and a stage.
  if (state != TGameState::Title) {
    h.StartGame();
    h.FreezeField(TOyaState::Walking);
  }
  if (state == TGameState::Clear) {
    // An empty balloon list makes the next tick clear the stage.
    f.BalloonList.clear();
    h.Tick();
  }
  if (state == TGameState::GameOver) {
    // The request is carried out by the next tick, not by the assignment.
    f.NextState = TGameState::GameOver;
    h.Tick();
  }
  // Stops here if the set-up did not reach the wanted state, since Esc would otherwise be tested
  // in another one.
  ASSERT_EQ(f.GameState, state);
  f.HiScore = 900;
  f.FormKeyDown(TKey::Escape, false);
  EXPECT_TRUE(f.CloseRequested());
  f.FormDestroy();
  EXPECT_EQ(h.Scores.Score(), 900);
}

INSTANTIATE_TEST_SUITE_P(Shell, EscapeInState,
                         ::testing::Values(TGameState::Title, TGameState::Play, TGameState::Clear,
                                           TGameState::GameOver));

struct TRecordedField {
  std::string Kind;
  std::string Name;
  int64_t Value;
};

// Keeps the fields in the order they are written. Values are kept for Int and Bool; the other
// kinds store 0, so a comparison of their Value would prove nothing.
class RecordingWriter : public TFieldWriter {
 public:
  std::vector<TRecordedField> Fields;
  void Int(std::string_view name, int64_t value) override {
    Fields.push_back({"Int", std::string(name), value});
  }
  void Double(std::string_view name, double) override {
    Fields.push_back({"Double", std::string(name), 0});
  }
  void Bool(std::string_view name, bool value) override {
    Fields.push_back({"Bool", std::string(name), value});
  }
  void String(std::string_view name, std::string_view) override {
    Fields.push_back({"String", std::string(name), 0});
  }
  void Null(std::string_view name) override { Fields.push_back({"Null", std::string(name), 0}); }
};

TEST(ShellDump, WritesEveryFieldByNameInDeclaredOrder) {
  TShellHarness h;
  h.Start();
  // A negative score shows that the sign survives the dump.
  h.Form->Score = -5000;
  h.Form->NextLifeScore = 100000;
  RecordingWriter out;
  h.Form->DumpState(out);
  const std::vector<std::string> names = {
      "HiScore",    "StateTimer",    "FullScreen",  "SoundOn",      "GameState",
      "Score",      "Stage",         "Lives",       "NextState",    "StateFrames",
      "LastMouseX", "TimeLeft",      "SecondTimer", "BonusPhase",   "Bonus",
      "CloudTimer", "CloudInterval", "CloudMax",    "NextLifeScore"};
  // The loop below indexes both lists by the same number, so a shorter dump must end the test
  // before it reads past the end.
  ASSERT_EQ(out.Fields.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(out.Fields[i].Name, names[i]);
    const bool boolean = names[i] == "FullScreen" || names[i] == "SoundOn";
    EXPECT_EQ(out.Fields[i].Kind, boolean ? "Bool" : "Int") << names[i];
  }
  EXPECT_EQ(out.Fields[2].Value, 1);  // FullScreen
  // The game state is dumped as a number, and the form is on the title here.
  EXPECT_EQ(out.Fields[4].Value, 1);  // GameState
  EXPECT_EQ(out.Fields[5].Value, -5000);
  EXPECT_EQ(out.Fields[18].Value, 100000);
}

}  // namespace
}  // namespace felohop
