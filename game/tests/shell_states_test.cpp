/*
 * Drives the main form tick by tick through title, play, stage clear and game over, and checks
 * when each state ends, what it draws and what it leaves behind. A test starts the form, usually
 * starts a game and freezes the field, then sets counters directly so that the frame of interest
 * comes soon. Results are read from the form's fields, from the logs of sounds and music, and from
 * the drawn surface, whose pixels are turned back into picture names and text. Clicks and requests
 * for another state take effect at the next tick, so the order of setting, ticking and checking
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhOya.h"
#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::ReadCells;
using testing::TShellHarness;
using testing::WhatIsDrawn;

// Leaving play stops all three tracks, whichever one the stage was using.
const std::vector<std::string> kMusicStopped = {"-70sec", "-80sec", "-90sec"};

// Rows are addressed first, so y picks the row and x the pixel in it.
std::string PictureAt(TShellHarness& h, int x, int y) {
  return WhatIsDrawn(h.Display.Surface().Row(y)[x]).Picture;
}

// Reads text back in cells 24 pixels wide. A space that was drawn reads as ' ', while a cell
// without any character reads as '.', which is how the tests tell blank text from no text.
std::string AsciiAt(TShellHarness& h, int x, int y, int cells) {
  return ReadCells(h.Display.Surface(), x, y, cells, 24, "ascii", ' ');
}

int Count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Every top-level sprite of the engine of class T.
template <typename T>
std::vector<T*> TopLevel(TMainForm& f) {
  // Children of a sprite are not visited: the right carrier hangs under the left one and would not
  // be found here.
  std::vector<T*> found;
  for (int i = 0; i < f.SpriteEngine.Count(); ++i)
    if (auto* s = dynamic_cast<T*>(f.SpriteEngine.Items(i))) found.push_back(s);
  return found;
}

// The balloons of one row of the screen, left to right, with their patterns.
std::vector<testing::TRun> BalloonsOnRow(TShellHarness& h, int y) {
  // Runs of other pictures, such as the background between the balloons, are dropped.
  std::vector<testing::TRun> balloons;
  for (const testing::TRun& run : testing::RowRuns(h.Display.Surface(), y, 0, 640))
    if (run.Picture == "blue" || run.Picture == "green") balloons.push_back(run);
  return balloons;
}

TEST(ShellTitle, ShowsTwoRestingTurningBalloonsAndNoStatusLine) {
  TShellHarness h;
  h.Start();
  TMainForm& f = *h.Form;
  std::vector<int> leftPatterns;
  for (int tick = 1; tick <= 16; ++tick) {
    h.Tick();
    EXPECT_EQ(f.GameState, TGameState::Title);
    // A blue balloon on the left and a green one on the right, each drawn
    // where it appeared: they rest.
    const std::vector<testing::TRun> row = BalloonsOnRow(h, 370);
    ASSERT_EQ(row.size(), 2u) << "tick " << tick;
    EXPECT_EQ(row[0].Picture, "blue");
    EXPECT_EQ(row[0].From, 60);
    EXPECT_EQ(row[0].To, 100);
    EXPECT_EQ(row[1].Picture, "green");
    EXPECT_EQ(row[1].From, 540);
    EXPECT_EQ(row[1].To, 580);
    EXPECT_EQ(row[0].Pattern, row[1].Pattern) << "they turn together";
    leftPatterns.push_back(row[0].Pattern);
  }
  // They turn through their six patterns in order, a little under one a
  // frame, and start over after the last.
  EXPECT_EQ(std::set<int>(leftPatterns.begin(), leftPatterns.end()),
            (std::set<int>{0, 1, 2, 3, 4, 5}));
  // Sixteen ticks give fifteen steps to compare. A step may repeat the pattern or go one further,
  // and a fall in the number is accepted only as 5 back to 0.
  int wraps = 0;
  for (size_t i = 1; i < leftPatterns.size(); ++i) {
    const int from = leftPatterns[i - 1], to = leftPatterns[i];
    if (to < from) {
      EXPECT_EQ(from, 5);
      EXPECT_EQ(to, 0);
      ++wraps;
    } else {
      EXPECT_LE(to - from, 1) << "tick " << i + 1;
    }
  }
  EXPECT_EQ(wraps, 2);
  EXPECT_EQ(f.SpriteEngine.Count(), 2) << "made once, not every frame";
  EXPECT_EQ(PictureAt(h, 0, 0), "title");
  // During play this pixel belongs to the score picture of the status line, so finding the title
  // here shows that the line is not drawn.
  EXPECT_EQ(PictureAt(h, 50, 2), "title");
  EXPECT_EQ(h.System.SleptMs(), 0);
  EXPECT_EQ(h.Display.Flips(), 16);
}

TEST(ShellTitle, ClickStartsAGameAfterTheTitlePause) {
  TShellHarness h;
  h.Start();
  h.Tick();
  TMainForm& f = *h.Form;
  // These values stand for what an earlier game left: the score has to be reset, the two timers
  // have to survive.
  f.Score = 999;
  f.SecondTimer = 456;
  f.CloudTimer = 7;
  // The pointer's place at the start becomes the reference for steering, hence the 400 expected in
  // LastMouseX.
  h.Display.MovePointer(400, 100);
  f.DXDrawClick();
  EXPECT_EQ(f.GameState, TGameState::Title) << "a click waits for the next tick";
  h.Tick();
  EXPECT_EQ(h.System.SleptMs(), 200);
  EXPECT_EQ(f.GameState, TGameState::Play);
  EXPECT_EQ(f.Stage, 1);
  EXPECT_EQ(f.Score, 0);
  EXPECT_EQ(f.Lives, 3);
  EXPECT_EQ(f.NextLifeScore, 100000);
  EXPECT_EQ(f.StateFrames, 0);
  EXPECT_EQ(f.StateTimer, 0);
  EXPECT_EQ(f.LastMouseX, 400);
  // The click is used up by the change of state; left standing, it would still read as pressed in
  // the new one.
  EXPECT_FALSE(f.DXInput.Button1());
  // A new game keeps the timers the last one left.
  EXPECT_EQ(f.SecondTimer, 456);
  EXPECT_EQ(f.CloudTimer, 7);
  // The permanent actors lead the engine's move order.
  ASSERT_NE(f.LeftOya, nullptr);
  // Guards the five fixed indexes below. The count may be higher because the stage's own sprites
  // follow the permanent ones.
  ASSERT_GE(f.SpriteEngine.Count(), 5);
  EXPECT_EQ(f.SpriteEngine.Items(0), f.LeftOya);
  EXPECT_EQ(f.SpriteEngine.Items(1), f.Trampoline);
  EXPECT_EQ(f.SpriteEngine.Items(2), f.TrampolineBack);
  EXPECT_EQ(f.SpriteEngine.Items(3), f.Felo1);
  EXPECT_EQ(f.SpriteEngine.Items(4), f.Felo2);
  ASSERT_GE(f.LeftOya->Count(), 1);
  EXPECT_EQ(f.LeftOya->Items(0), f.RightOya);
  EXPECT_EQ(f.Felo1->State, TCatState::Waiting);
  EXPECT_EQ(f.Felo2->IsSecond, 1);
  EXPECT_EQ(f.Felo1->IsSecond, 0);
  // The title balloons are gone (stage balloons are in play, State 1).
  for (const TBalloonSprite* b : TopLevel<TBalloonSprite>(f))
    EXPECT_NE(b->State, TBalloonState::Idle);
  // The stage's music follows its time limit.
  const char* track = f.TimeLeft == 70 ? "+70sec" : f.TimeLeft == 80 ? "+80sec" : "+90sec";
  EXPECT_EQ(h.MusicSeen, std::vector<std::string>{track});
}

TEST(ShellPlay, CountdownSecondPassesEvery30Or31Frames) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  f.SecondTimer = 0;
  f.TimeLeft = 10;
  f.CloudTimer = 0;
  // An interval this long keeps clouds from starting, so CloudTimer simply counts the seconds that
  // pass.
  f.CloudInterval = 1000;
  std::vector<int> seconds;
  for (int frame = 1; frame <= 125; ++frame) {
    const int before = f.TimeLeft;
    h.Tick();
    if (f.TimeLeft != before) seconds.push_back(frame);
  }
  // Each frame adds 33 ms, and a second passes when the sum exceeds 1000, which is then taken off.
  // Frame 31 reaches 1023 and leaves 23; 30 more frames make 1013 at frame 61, then 1003 at frame
  // 91. Another 30 give just 993, so the fourth second needs frame 122.
  EXPECT_EQ(seconds, (std::vector<int>{31, 61, 91, 122}));
  EXPECT_EQ(f.TimeLeft, 6);
  EXPECT_EQ(f.CloudTimer, 4);
  EXPECT_EQ(f.SecondTimer, 33 * 125 - 4000);
  EXPECT_EQ(f.StateFrames, 125);
  EXPECT_EQ(f.GameState, TGameState::Play);
  // Exactly 1000 ms is not yet a second.
  f.SecondTimer = 967;
  h.Tick();
  EXPECT_EQ(f.TimeLeft, 6);
  EXPECT_EQ(f.SecondTimer, 1000);
  h.Tick();
  EXPECT_EQ(f.TimeLeft, 5);
  EXPECT_EQ(f.SecondTimer, 33);
}

TEST(ShellPlay, WaitingCarriersPauseTheCountdownButUseUpTheSecond) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Waiting);
  TMainForm& f = *h.Form;
  f.SecondTimer = 0;
  f.TimeLeft = 10;
  // With interval 0 and room for five clouds, an ordinary second could launch one; the unchanged 5
  // shows that the cloud timer pauses as well.
  f.CloudTimer = 5;
  f.CloudInterval = 0;
  f.CloudMax = 5;
  h.Tick(31);
  EXPECT_EQ(f.TimeLeft, 10);
  EXPECT_EQ(f.CloudTimer, 5);
  // 31 frames add 1023 ms, and 1000 are taken off although TimeLeft did not move.
  EXPECT_EQ(f.SecondTimer, 23);
}

struct TCloudCase {
  std::string Name;
  int32_t Stage;
  int32_t TimeLeft;
  int32_t CloudTimer;
  int32_t CloudMax;
  int32_t TimeAfter;
  int32_t CloudTimerAfter;  // -10 when a cloud was launched
};

class ShellCloud : public ::testing::TestWithParam<TCloudCase> {};

TEST_P(ShellCloud, LaunchesOnTheCountdownSecond) {
  const TCloudCase& c = GetParam();
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  f.Stage = c.Stage;
  f.TimeLeft = c.TimeLeft;
  f.CloudTimer = c.CloudTimer;
  f.CloudInterval = 3;
  f.CloudMax = c.CloudMax;
  // 968 plus 33 makes 1001, just over the limit, so one tick is enough and 1 ms remains.
  f.SecondTimer = 1000 - 33 + 1;  // this frame's 33 ms complete a second
  h.Tick();
  EXPECT_EQ(f.TimeLeft, c.TimeAfter);
  EXPECT_EQ(f.CloudTimer, c.CloudTimerAfter);
  EXPECT_EQ(f.SecondTimer, 1);
}

// The timer is compared with the interval of 3 before it is counted up: 3 launches a cloud and
// falls to -10, while 2 only becomes 3. A CloudMax of 0 blocks the launch, and the timer goes on
// to 4. From stage 2 the second that brings TimeLeft from 1 to 0 launches one despite a timer of
// -5 and a CloudMax of 0; a TimeLeft already at 0 does not do so again.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellCloud,
    ::testing::Values(TCloudCase{"IntervalPassed", 1, 10, 3, 1, 9, -10},
                      TCloudCase{"IntervalNotPassed", 1, 10, 2, 1, 9, 3},
                      TCloudCase{"SkyFull", 1, 10, 3, 0, 9, 4},
                      TCloudCase{"TimeUpForcesOneFromStage2", 2, 1, -5, 0, 0, -10},
                      TCloudCase{"TimeUpOnStage1ForcesNothing", 1, 1, -5, 0, 0, -4},
                      TCloudCase{"TimeStaysAtZero", 2, 0, -5, 0, 0, -4}),
    [](const ::testing::TestParamInfo<TCloudCase>& p) { return p.param.Name; });

TEST(ShellPlay, CaptionShowsForTheFirst66Frames) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  for (int frame = 1; frame <= 67; ++frame) {
    h.Tick();
    // Comparing with the frame condition tests both ends: the caption has to be there through
    // frame 66 and gone in frame 67.
    EXPECT_EQ(AsciiAt(h, 224, 240, 8) == "STAGE  1", frame <= 66) << "frame " << frame;
  }
}

TEST(ShellPlay, ScoreRaisesTheBestScore) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  f.HiScore = 100;
  f.Score = 5000;
  h.Tick();
  EXPECT_EQ(f.HiScore, 5000);
  // The number is right-aligned in eight cells, and unused leading cells stay undrawn.
  EXPECT_EQ(ReadCells(h.Display.Surface(), 494, 2, 8, 12, "number", '0'), "....5000");
}

TEST(ShellPlay, FrameThatAsksForGameOverOnlyDrawsBackgroundAndStatusLine) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  f.BalloonList.clear();  // would clear the stage in a normal frame
  TSprite::Create<TBalloonSprite>(&f.SpriteEngine)->SetSheet(f.BalloonData[3]);
  // A new sprite goes to the end of the engine's list, so the last item is the balloon just made.
  // It is placed to cover the pixel checked further down.
  f.SpriteEngine.Items(f.SpriteEngine.Count() - 1)->X = 300;
  f.SpriteEngine.Items(f.SpriteEngine.Count() - 1)->Y = 100;
  // One normal frame would bring this to 1023 and use up a second; the unchanged 990 shows that
  // the countdown was skipped.
  f.SecondTimer = 990;
  f.TimeLeft = 30;
  f.Score = 5000;
  f.HiScore = 0;
  f.NextState = TGameState::GameOver;
  // Emptied so that the checks see the sounds and music of the next tick alone.
  h.SoundsSeen.clear();
  h.MusicSeen.clear();
  h.Tick();
  EXPECT_EQ(f.GameState, TGameState::GameOver);
  EXPECT_EQ(f.NextState, TGameState::None);
  EXPECT_EQ(f.SecondTimer, 990);
  EXPECT_EQ(f.TimeLeft, 30);
  EXPECT_EQ(f.HiScore, 0);
  EXPECT_EQ(h.SoundsSeen, std::vector<std::string>{"gameover"});
  EXPECT_EQ(h.MusicSeen, kMusicStopped);
  EXPECT_EQ(PictureAt(h, 310, 110), "bg1") << "no actors drawn";
  EXPECT_EQ(PictureAt(h, 50, 2), "score");
  EXPECT_EQ(AsciiAt(h, 224, 240, 8), "STAGE  1");
}

// One run from clearing stage 1 to the start of stage 2, with the seconds left on the clock
// deciding how long it lasts and what it pays.
struct TClearCase {
  int32_t TimeLeft;
  int FramesInClear;  // stage-clear frames until the next stage begins
  int32_t Bonus;
  std::string TimeLine;  // what the TIME line reads in the first counting frame
};

class ShellClear : public ::testing::TestWithParam<TClearCase> {};

TEST_P(ShellClear, WaitsCountsTheBonusAndStartsTheNextStage) {
  const TClearCase& c = GetParam();
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  f.TimeLeft = c.TimeLeft;
  f.Score = 1000;
  f.HiScore = 1000;
  auto* cloud = TSprite::Create<TCloudSprite>(&f.SpriteEngine);
  cloud->X = -500;
  // The cloud is entered in the engine and in the form's list, because clearing the stage has to
  // remove it from both.
  f.CloudList.push_back(cloud);
  f.BalloonList.clear();
  h.SoundsSeen.clear();
  h.MusicSeen.clear();
  h.Tick();
  ASSERT_EQ(f.GameState, TGameState::Clear);
  EXPECT_EQ(h.SoundsSeen, std::vector<std::string>{"clear"});
  EXPECT_EQ(h.MusicSeen, kMusicStopped);
  EXPECT_TRUE(f.CloudList.empty());
  EXPECT_TRUE(TopLevel<TCloudSprite>(f).empty()) << "the clouds are freed at once";
  // The frame that cleared the stage still shows its caption and status line.
  EXPECT_EQ(AsciiAt(h, 224, 240, 8), "STAGE  1");
  EXPECT_EQ(PictureAt(h, 50, 2), "score");

  int frames = 0;
  // The limit makes a stage that never ends fail the frame count below instead of hanging the
  // test.
  while (f.GameState == TGameState::Clear && frames < 1000) {
    h.SoundsSeen.clear();
    h.Tick();
    ++frames;
    EXPECT_LE(Count(h.SoundsSeen, "count"), 1) << "one count a frame";
    if (f.GameState == TGameState::Clear) {
      EXPECT_EQ(AsciiAt(h, 140, 180, 14), "STAGE  1 CLEAR") << "frame " << frames;
    }
    if (frames == 62) {
      // The first counting frame shows the values from before its count; with
      // no time left the lines are never shown.
      EXPECT_EQ(AsciiAt(h, 164, 250, 10), c.TimeLine);
      EXPECT_EQ(AsciiAt(h, 164, 300, 12), c.TimeLeft > 0 ? "BONUS      0" : "............");
    }
    // The second counting frame shows the result of the first count: one second was turned into
    // 100 points.
    if (frames == 63 && c.TimeLeft > 1) {
      EXPECT_EQ(AsciiAt(h, 164, 300, 12), "BONUS    100");
    }
  }
  EXPECT_EQ(frames, c.FramesInClear);
  EXPECT_EQ(f.GameState, TGameState::Play);
  EXPECT_EQ(f.Stage, 2);
  EXPECT_EQ(f.Bonus, c.Bonus);
  EXPECT_EQ(f.Score, 1000 + c.Bonus);
  EXPECT_EQ(f.HiScore, 1000) << "the bonus does not raise the best score by itself";
}

// The sums follow the phases: 61 frames of waiting, one frame for each second left, one more if
// there was any time, and 91 before the next stage. With 25 seconds that is 178 frames and a bonus
// of 25 times 100; with none it is 152 frames and no bonus.
INSTANTIATE_TEST_SUITE_P(Shell, ShellClear,
                         ::testing::Values(TClearCase{0, 61 + 91, 0, ".........."},
                                           TClearCase{1, 61 + 1 + 1 + 91, 100, " TIME    1"},
                                           TClearCase{25, 61 + 25 + 1 + 91, 2500, " TIME   25"}));

TEST(ShellGameOver, EndsAfter301FramesWithoutActors) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  // Stage 4 has another background than stage 1, so the bg2 found below shows that game over keeps
  // the picture of the stage that was lost.
  f.Stage = 4;
  f.NextState = TGameState::GameOver;
  h.Tick();
  ASSERT_EQ(f.GameState, TGameState::GameOver);
  auto* balloon = h.AddIdleBalloon(300, 100);
  h.Tick();
  EXPECT_EQ(PictureAt(h, 310, 110), "bg2") << "no actor drawn";
  EXPECT_EQ(balloon->X, 300);
  EXPECT_EQ(AsciiAt(h, 212, 250, 9), "GAME OVER");
  EXPECT_EQ(PictureAt(h, 414, 2), "hiscore");
  // Together with the tick above this makes 300 frames in the state, which the timer shows; the
  // 301st ends it.
  h.Tick(299);
  EXPECT_EQ(f.GameState, TGameState::GameOver);
  EXPECT_EQ(f.StateTimer, 300);
  // Kept to compare with the next game, which has to begin with the same remainder of a second.
  const int32_t secondTimer = f.SecondTimer;
  h.Tick();
  EXPECT_EQ(f.GameState, TGameState::Title);
  EXPECT_EQ(f.Stage, 0);
  EXPECT_EQ(h.Sound.Log().back(), "-gameover");
  EXPECT_EQ(f.SpriteEngine.Count(), 0);
  EXPECT_TRUE(f.BalloonList.empty());
  EXPECT_TRUE(f.CloudList.empty());
  // The engine is empty by now, so a reference still set would point to an actor that is gone. The
  // casts let pointers of different classes share one list.
  for (const void* ref :
       {static_cast<const void*>(f.LeftOya), static_cast<const void*>(f.RightOya),
        static_cast<const void*>(f.Trampoline), static_cast<const void*>(f.TrampolineBack),
        static_cast<const void*>(f.Felo1), static_cast<const void*>(f.Felo2)})
    EXPECT_EQ(ref, nullptr);
  // Back on the title the steering finds no carrier again.
  f.LastMouseX = 50;
  f.DXDrawMouseMove(200, 200);
  EXPECT_EQ(f.LastMouseX, 50);
  // The next game starts from the timers this one left.
  h.Tick();
  f.DXDrawClick();
  h.Tick();
  EXPECT_EQ(f.GameState, TGameState::Play);
  EXPECT_EQ(f.SecondTimer, secondTimer);
}

TEST(ShellGameOver, ClickLeavesAtTheNextTick) {
  TShellHarness h;
  h.Start();
  h.StartGame();
  h.FreezeField(TOyaState::Walking);
  TMainForm& f = *h.Form;
  f.NextState = TGameState::GameOver;
  // The first of these ticks enters game over and the other five run in it; the click's tick is
  // counted too, which gives the 6 below.
  h.Tick(6);
  ASSERT_EQ(f.GameState, TGameState::GameOver);
  f.DXDrawClick();
  h.Tick();
  EXPECT_EQ(f.GameState, TGameState::Title);
  EXPECT_EQ(f.StateTimer, 6);
}

TEST(ShellGameOver, HeldKeyStartsOneStateChangeOnly) {
  TShellHarness h;
  h.Start();
  h.Tick();
  TMainForm& f = *h.Form;
  // The key goes down once and stays down across two changes of state.
  f.DXInput.DeviceButton(TInputDevice::KeySpace, true);
  h.Tick();
  ASSERT_EQ(f.GameState, TGameState::Play);
  h.FreezeField(TOyaState::Walking);
  f.NextState = TGameState::GameOver;
  h.Tick();
  ASSERT_EQ(f.GameState, TGameState::GameOver);
  h.Tick(10);
  EXPECT_EQ(f.GameState, TGameState::GameOver) << "Space still held since the title";
  // A release alone must not end the state, but it is needed before the key can count as pressed
  // again.
  f.DXInput.DeviceButton(TInputDevice::KeySpace, false);
  h.Tick();
  EXPECT_EQ(f.GameState, TGameState::GameOver);
  f.DXInput.DeviceButton(TInputDevice::KeySpace, true);
  h.Tick();
  EXPECT_EQ(f.GameState, TGameState::Title);
  h.Tick(5);
  EXPECT_EQ(f.GameState, TGameState::Title) << "the same press does not start a new game";
  // The 200 ms pause belongs to starting a game from the title, so the total shows that it
  // happened once.
  EXPECT_EQ(h.System.SleptMs(), 200);
}

}  // namespace
}  // namespace felohop
