#include "app/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/dump.h"
#include "app/input_recorder.h"
#include "tests/temp_dir.h"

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

// Paused by the key the game stands still as without the focus, but the
// player's own input does not act on it meanwhile: a move only places the
// pointer (the carriers do not jump when play goes on), a click or Z is
// dropped (the title does not start a game behind the caption).
TEST(Replay, PauseKeyStandsStillAndDropsThePlayersInput) {
  const std::string start = "2 click\n40 move 300 300\n";
  TRun plain = Replay(5, 120, start, false);
  TRun paused =
      Replay(5, 125, start + "50 down p\n51 up p\n52 move 500 300\n53 click\n55 down p\n", false);
  ASSERT_EQ(paused.Lines.size(), 125u);
  for (long tick = 1; tick < 50; ++tick) EXPECT_EQ(paused.Lines[tick - 1], plain.Lines[tick - 1]);
  for (long tick = 50; tick < 55; ++tick)
    EXPECT_EQ(paused.Lines[tick - 1], "{\"tick\":" + std::to_string(tick) + ",\"paused\":true}");
  // The same game from where it stopped, but for the pointer's new place.
  auto withoutPointer = [](std::string line) {
    const size_t at = line.find("\"LastMouseX\":");
    return line.erase(at, line.find(',', at) - at);
  };
  for (long tick = 55; tick <= 125; ++tick)
    EXPECT_EQ(withoutPointer(paused.Lines[tick - 1]),
              withoutPointer(WithTick(plain.Lines[tick - 6], tick)))
        << "tick " << tick;
  EXPECT_NE(paused.Lines[54].find("\"LastMouseX\":500,"), std::string::npos);

  // On the title: the click while paused starts nothing; one after does.
  TRun title = Replay(9, 12, "4 down p\n5 click\n5 down z\n6 up z\n8 down p\n10 click\n", false);
  EXPECT_NE(title.Lines[8].find("\"GameState\":1,"), std::string::npos) << title.Lines[8];
  EXPECT_NE(title.Lines[9].find("\"GameState\":2,"), std::string::npos) << title.Lines[9];
}

// M mutes and unmutes, - and + step the volume by tenths within 0 to 100,
// in any state and also while paused.
TEST(Replay, SoundKeysSetTheVolumeAndMute) {
  static const TAssetLists assets = MakeBlankAssetLists();
  const struct {
    int volume;
    const char* keys;
    int expectedVolume;
    bool expectedMuted;
  } cases[] = {
      {100, "1 down plus\n", 100, false},
      {5, "1 down minus\n", 0, false},
      {95, "1 down plus\n1 down plus\n", 100, false},
      {50, "1 down minus\n1 up minus\n1 down minus\n", 30, false},
      {50, "1 down m\n", 50, true},
      {50, "1 down m\n1 down m\n", 50, false},
      {50, "1 down p\n1 down m\n1 down plus\n", 60, true},
  };
  for (const auto& c : cases) {
    TMemoryScoreFile score;
    TReplayRunner runner(assets, score, 1);
    runner.Start();
    runner.Sound().SetVolume(c.volume);
    runner.RunSlot(ParseInputScript(c.keys));
    EXPECT_EQ(runner.Sound().Volume(), c.expectedVolume) << c.keys;
    EXPECT_EQ(runner.Sound().Muted(), c.expectedMuted) << c.keys;
  }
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

std::string ReadFile(const std::filesystem::path& path);

// [SECTION] Recording

// A game played as the window plays it, turn by turn: the events that came
// in, then a step of the window's slot runner, which ticks when the game
// runs and otherwise makes a slot only of a turn that brought events.
// Recorded with TInputRecorder, it replays tick for tick in the runner,
// pauses included.
TEST(Recording, AGameWithPausesReplaysTickForTick) {
  static const TAssetLists assets = MakeBlankAssetLists();
  TTempDir dir;
  const std::filesystem::path file = dir.Path() / "game.input";
  std::ostringstream live;
  long slots = 0;
  {
    THeadlessDisplay display;
    THeadlessSound sound;
    THeadlessSystem system(99);
    TMemoryScoreFile score;
    TMainForm form(display, sound, system, score, assets);
    form.FormCreate();
    TSlotRunner runner(form, TSlotRunner::TStillSlots::OnlyWithInput);
    TInputRecorder recorder(file.string(), 99);
    TDumpWriter dump(live);
    runner.AddListener(&recorder);
    runner.AddListener(&dump);
    std::vector<std::string> turns(200);  // the events of each turn, as input lines
    turns[3] = "1 click\n";
    turns[90] = "1 down right\n";
    turns[96] = "1 deactivate\n1 up right\n";  // three turns standing still,
    turns[97] = "";                            // one of them with no input
    turns[98] = "1 move 100 300\n";
    turns[99] = "1 stick 20000\n1 activate\n";
    turns[120] = "1 stick 0\n1 down alt\n1 down return\n1 up return\n1 up alt\n";
    turns[130] = "1 deactivate\n";
    turns[131] = "1 activate\n1 pad down left\n";
    turns[140] = "1 down p\n";                // paused by the key: a turn with no input is
    turns[141] = "1 up p\n1 move 200 300\n";  // no slot either
    turns[143] = "1 down pause\n1 pad up left\n";
    turns[150] = "1 down a\n1 up a\n";  // a tap within one tick
    for (const std::string& turn : turns) runner.RunSlot(ParseInputScript(turn));
    recorder.Flush();
    slots = runner.Slot() - 1;
  }
  EXPECT_EQ(slots, 198);  // a turn with nothing in it while the game stood still is no slot
  const std::string lines = live.str();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), slots);
  EXPECT_NE(lines.find("\"paused\":true"), std::string::npos);

  const TInputScript recorded = ReadInputScript(ReadFile(file));
  EXPECT_EQ(recorded.Seed, 99u);
  TOptions options;
  options.Headless = true;
  options.Frames = slots;
  TMemoryScoreFile score;
  std::ostringstream replayed;
  RunHeadless(options, assets, score, *recorded.Seed, recorded.Events, &replayed,
              [](const TSurface&, const std::string&) {});
  EXPECT_TRUE(replayed.str() == lines) << "the replay went another way";
}

// [SECTION] The checked-in digest
//
// One fixed game played by the built program, its dump compared with the
// SHA-256 kept in tests/golden/replay-3000.sha256. A rule change meant to
// change the game changes the digest; tests/golden/README.md gives the
// command that makes it again (or run this test with FELOHOP_UPDATE_GOLDEN=1).

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The standard output of a shell command, or "" when it could not run.
std::string OutputOf(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe) == 0 ? output : std::string();
}

TEST(Replay, FixedGameMatchesTheCheckedInDigest) {
  const std::filesystem::path golden(FELOHOP_GOLDEN_DIR);
  TTempDir dir;
  const std::string run = std::string("'") + FELOHOP_EXE +
                          "' --headless --frames 3000 --seed 2024 --autoplay --input '" +
                          (golden / "replay-3000.input").string() + "' --ini '" +
                          (dir.Path() / "felohop.INI").string() + "' --dump '" +
                          (dir.Path() / "replay-3000.jsonl").string() + "'";
  ASSERT_EQ(std::system(run.c_str()), 0) << run;

  // The game the digest stands for: it reaches play, pops balloons, catches
  // items, takes a weight, clears a stage and pauses.
  const std::string dump = ReadFile(dir.Path() / "replay-3000.jsonl");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 3000);
  for (const char* sign : {"\"GameState\":2,", "\"Explosion\"", "\"key\"", "\"16t\"",
                           "\"GameState\":3,", "\"paused\":true"})
    EXPECT_NE(dump.find(sign), std::string::npos) << sign;

  // The tree's own tool computes the digest, in the format sha256sum writes.
  const std::string digest =
      OutputOf("cd '" + dir.Path().string() + "' && cmake -E sha256sum replay-3000.jsonl");
  ASSERT_EQ(digest.size(), 64 + 2 + std::string("replay-3000.jsonl\n").size()) << digest;
  const std::filesystem::path expected = golden / "replay-3000.sha256";
  const char* update = std::getenv("FELOHOP_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::ofstream(expected, std::ios::binary) << digest;
    GTEST_SKIP() << "rewrote " << expected;
  }
  if (digest != ReadFile(expected)) {
    const std::filesystem::path keep =
        std::filesystem::temp_directory_path() / "replay-3000-actual.jsonl";
    std::filesystem::copy_file(dir.Path() / "replay-3000.jsonl", keep,
                               std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "the fixed game went another way: the digest is " << digest.substr(0, 64)
                  << ", the new dump is " << keep
                  << "; if the rules changed on purpose, see tests/golden/README.md";
  }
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

// Whole numbers take a shortcut; the text must stay what to_chars writes,
// which turns to the exponent form from 100000 on and keeps "-0".
TEST(Dump, WholeNumbersAreWrittenAsToCharsWritesThem) {
  std::vector<double> values = {-0.0, 0.5, -99999.5, 99999.0000000001, 1e5, -1e5, 2e9, -4e9};
  for (int i = -120000; i <= 120000; ++i) values.push_back(i);
  for (double value : values) {
    std::string text;
    AppendJsonDouble(text, value);
    char expected[32];
    const char* end = std::to_chars(expected, expected + sizeof expected, value).ptr;
    ASSERT_EQ(text, std::string_view(expected, static_cast<size_t>(end - expected)));
  }
}

TEST(Dump, StringsAreEscaped) {
  std::string text;
  AppendJsonString(text, "a\"b\\c\n\x01");
  EXPECT_EQ(text, "\"a\\\"b\\\\c\\n\\u0001\"");
}

}  // namespace
}  // namespace felohop
