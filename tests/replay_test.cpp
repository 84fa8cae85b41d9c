#include "app/replay.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "app/dump.h"

namespace felohop {
namespace {

// A whole run in this process: every dump line joined by line ends.
struct TRun {
  std::string Dump;
  std::vector<std::string> Lines;
  int ScoreWrites = 0;
};

TRun Replay(uint32_t seed, long frames, const std::string& script, bool autoPlay) {
  static const TAssetLists assets = MakeBlankAssetLists();
  TOptions options;
  options.Headless = true;
  options.Frames = frames;
  options.AutoPlay = autoPlay;
  TMemoryScoreFile score;
  std::ostringstream dump;
  RunHeadless(options, assets, score, seed, ParseInputScript(script), &dump,
              [](const TSurface&, const std::string&) {});
  TRun run;
  run.Dump = dump.str();
  std::istringstream lines(run.Dump);
  for (std::string line; std::getline(lines, line);) run.Lines.push_back(line);
  run.ScoreWrites = score.Writes();
  return run;
}

// A game started at tick 2 and steered back and forth.
std::string PlayScript() {
  std::string script = "2 click\n";
  for (int tick = 10; tick < 1500; tick += 7)
    script += std::to_string(tick) + " move " + std::to_string(100 + (tick * 37) % 440) + " 300\n";
  return script;
}

TEST(Replay, SameSeedAndInputGiveTheSameDump) {
  TRun first = Replay(20240601, 1500, PlayScript(), true);
  TRun second = Replay(20240601, 1500, PlayScript(), true);
  ASSERT_EQ(first.Lines.size(), 1500u);
  EXPECT_TRUE(first.Dump == second.Dump);
}

TEST(Replay, AnotherSeedGivesAnotherGame) {
  TRun first = Replay(1, 1500, PlayScript(), true);
  TRun second = Replay(2, 1500, PlayScript(), true);
  EXPECT_FALSE(first.Dump == second.Dump);
}

std::string WithTick(const std::string& line, long tick) {
  size_t comma = line.find(',');
  return "{\"tick\":" + std::to_string(tick) + line.substr(comma);
}

// Inactive slots run no tick: the game takes up exactly where it stopped.
TEST(Replay, InactiveSlotsArePausedAndTheGameGoesOnWhereItStopped) {
  const std::string start = "2 click\n40 move 300 300\n";
  TRun plain = Replay(5, 120, start, false);
  TRun paused = Replay(5, 125, start + "50 deactivate\n52 move 500 300\n55 activate\n", false);
  ASSERT_EQ(paused.Lines.size(), 125u);
  for (long tick = 1; tick < 50; ++tick) EXPECT_EQ(paused.Lines[tick - 1], plain.Lines[tick - 1]);
  for (long tick = 50; tick < 55; ++tick)
    EXPECT_EQ(paused.Lines[tick - 1], "{\"tick\":" + std::to_string(tick) + ",\"paused\":true}");
  // The move while inactive still reaches the game (it only steers in play),
  // so compare the slots after it with a run that got the same move.
  TRun moved = Replay(5, 120, start + "50 move 500 300\n", false);
  for (long tick = 55; tick <= 125; ++tick)
    EXPECT_EQ(paused.Lines[tick - 1], WithTick(moved.Lines[tick - 6], tick)) << "tick " << tick;
}

TEST(Replay, EscapeEndsTheRunAndWritesTheBestScoreOnce) {
  TRun run = Replay(3, 100, "2 click\n30 down escape\n", false);
  EXPECT_EQ(run.Lines.size(), 29u);
  EXPECT_EQ(run.ScoreWrites, 1);
  TRun full = Replay(3, 100, "2 click\n", false);
  EXPECT_EQ(full.Lines.size(), 100u);
  EXPECT_EQ(full.ScoreWrites, 1);
}

TEST(Replay, EventsOfATickArriveBeforeItRuns) {
  // A click or a key press on the title starts the game in that very tick.
  for (const char* script : {"4 click\n", "4 down z\n", "4 down space\n4 up space\n"}) {
    SCOPED_TRACE(script);
    TRun run = Replay(9, 4, script, false);
    ASSERT_EQ(run.Lines.size(), 4u);
    EXPECT_NE(run.Lines[2].find("\"GameState\":1,"), std::string::npos);
    EXPECT_NE(run.Lines[3].find("\"GameState\":2,"), std::string::npos);
  }
}

TEST(Replay, DumpListsSpritesInMoveOrderWithTheirDepth) {
  TRun run = Replay(9, 3, "2 click\n", false);
  const std::string& line = run.Lines[2];
  EXPECT_EQ(line.rfind("{\"tick\":3,\"state\":{\"HiScore\":", 0), 0u) << line;
  size_t left = line.find("{\"class\":\"TLeftOyaSprite\",\"depth\":1,\"Sheet\":");
  size_t right = line.find("{\"class\":\"TRightOyaSprite\",\"depth\":2,\"Sheet\":");
  size_t tramp = line.find("{\"class\":\"TTrampolineSprite\",\"depth\":1,");
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(right, std::string::npos);
  ASSERT_NE(tramp, std::string::npos);
  EXPECT_LT(left, right);
  EXPECT_LT(right, tramp);
  EXPECT_NE(line.find("],\"sounds\":["), std::string::npos);
  EXPECT_NE(line.find("],\"music\":["), std::string::npos);
  EXPECT_EQ(line.back(), '}');
}

TEST(Dump, DoublesReadBackExactly) {
  for (double value :
       {0.0, -0.0, 0.1, 2.4000000000000004, 1.0 / 3.0, -587.5, 1e300, 5e-324, 123456789.125}) {
    std::string text;
    AppendJsonDouble(text, value);
    double back = std::strtod(text.c_str(), nullptr);
    // Bit for bit, so that -0.0 must come back as -0.0.
    EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(value)) << text;
  }
  std::string text;
  AppendJsonDouble(text, std::nan(""));
  EXPECT_EQ(text, "null");
}

TEST(Dump, StringsAreEscaped) {
  std::string text;
  AppendJsonString(text, "a\"b\\c\n\x01");
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\n\\u0001\"");
}

}  // namespace
}  // namespace felohop
