/*
 * Checks the two text inputs of the program. A script of input events is parsed into a list
 * ordered by tick with an optional seed, and each formatted event has to parse back to an equal
 * one. A list of command-line words is parsed into TOptions. Malformed input has to end in an
 * exception: TInputError, whose message starts with the number of the bad line, or TUsageError for
 * the options. Good input is compared field by field or as whole event lists, while tables of
 * parameters hold most of the bad input.
 */
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "app/options.h"

namespace felohop {
namespace {

using TKind = TInputEvent::TKind;

TEST(InputScript, ReadsEveryEventKindSortedByTickInFileOrder) {
  // The ticks are out of order on purpose: 3 comes before 1 and 2. The sort must be stable, so
  // move, down z and up space keep their file order within tick 3. The text also holds a trailing
  // comment, a carriage return, a leading tab and a run of spaces, none of which may change an
  // event.
  const char* text =
      "# a comment line\n"
      "\n"
      "3 move 10 -5   # pointer left of the display\n"
      "1 click\n"
      "3 down z\n"
      "3 up space\r\n"
      "2 down escape\n"
      "2 up return\n"
      "2 down alt\n"
      "7 deactivate\n"
      "\t8   activate\n";
  std::vector<TInputEvent> events = ParseInputScript(text);
  std::vector<TInputEvent> expected = {
      {1, TKind::Click},
      {2, TKind::Down, 0, 0, TKey::Escape},
      {2, TKind::Up, 0, 0, TKey::Return},
      {2, TKind::Down, 0, 0, TKey::Alt},
      {3, TKind::Move, 10, -5},
      {3, TKind::Down, 0, 0, TKey::Z},
      {3, TKind::Up, 0, 0, TKey::Space},
      {7, TKind::Deactivate},
      {8, TKind::Activate},
  };
  EXPECT_EQ(events, expected);
}

// What --record writes reads back as the same events, and the seed line
// (anywhere, without a tick) gives the seed.
TEST(InputScript, KeysPadStickAndSeedReadAndWriteBack) {
  // The seed line stands between events and carries the largest 32-bit unsigned value. The stick
  // values are the two ends of the accepted range; 32768 is refused further down.
  const char* text =
      "1 down left\n"
      "1 up right\n"
      "seed 4294967295\n"
      "2 down a\n"
      "2 up d\n"
      "3 pad down left\n"
      "3 pad up right\n"
      "3 pad down button\n"
      "4 stick -32768\n"
      "4 stick 32767\n";
  TInputScript script = ReadInputScript(text);
  EXPECT_EQ(script.Seed, 4294967295u);
  TInputEvent padLeft{3, TKind::PadDown};
  padLeft.Pad = TPad::Left;
  TInputEvent padRight{3, TKind::PadUp};
  padRight.Pad = TPad::Right;
  // Pad is left at its default here, so this event equals the parsed "pad down button" only as
  // long as that default is the button.
  TInputEvent padButton{3, TKind::PadDown};
  std::vector<TInputEvent> expected = {
      {1, TKind::Down, 0, 0, TKey::Left},
      {1, TKind::Up, 0, 0, TKey::Right},
      {2, TKind::Down, 0, 0, TKey::A},
      {2, TKind::Up, 0, 0, TKey::D},
      padLeft,
      padRight,
      padButton,
      {4, TKind::Stick, -32768},
      {4, TKind::Stick, 32767},
  };
  EXPECT_EQ(script.Events, expected);
  // Without a seed line the seed is empty rather than 0, so a script that asks for seed 0 can be
  // told from one that asks for none.
  EXPECT_FALSE(ReadInputScript("1 click\n").Seed.has_value());

  // Every kind of event, written and read again.
  std::string written;
  // These ticks start at 5, after the last tick of 4 above, so the joined list is already in
  // order. An earlier tick appended here would be sorted forward when read back and the comparison
  // would fail.
  for (const TInputEvent& e :
       ParseInputScript("5 move -3 700\n5 click\n6 down z\n6 up space\n6 down escape\n6 up return\n"
                        "6 down alt\n7 deactivate\n8 activate\n9 down p\n9 up pause\n9 down m\n"
                        "9 down minus\n9 up plus\n9 pad down start\n10 move -32768 32767\n"))
    expected.push_back(e);
  // FormatInputEvent gives a line without its end, so the newline is added here.
  for (const TInputEvent& e : expected) written += FormatInputEvent(e) + "\n";
  EXPECT_EQ(ParseInputScript(written), expected) << written;
  EXPECT_EQ(FormatInputEvent(padButton), "3 pad down button");
}

struct TBadLine {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  const char* text;
  const char* message;  // the start of the error
};
// Names the case in test listings.
void PrintTo(const TBadLine& c, std::ostream* os) { *os << c.name; }

class InputScriptError : public testing::TestWithParam<TBadLine> {};

TEST_P(InputScriptError, NamesTheLine) {
  // FAIL leaves the test by returning, so the handler does not see it. An exception of another
  // type passes the handler and GoogleTest reports it as a failure.
  try {
    ParseInputScript(GetParam().text);
    FAIL() << "accepted";
  } catch (const TInputError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(GetParam().message, 0), 0u) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptError,
    testing::Values(TBadLine{"TickZero", "1 click\n0 click\n", "line 2:"},
                    TBadLine{"NoTick", "x click\n", "line 1:"},
                    TBadLine{"NoEventAfterBlankAndComment", "1 click\n\n# c\n5\n", "line 4:"},
                    TBadLine{"UnknownEvent", "1 jump\n", "line 1: unknown event"},
                    TBadLine{"MoveWithoutY", "1 move 10\n", "line 1:"},
                    TBadLine{"MoveNotWhole", "1 move 10 2.5\n", "line 1:"},
                    TBadLine{"UnknownKey", "1 down q\n", "line 1:"},
                    TBadLine{"KeyMissing", "1 up\n", "line 1:"},
                    TBadLine{"ExtraText", "1 click now\n", "line 1: unexpected"},
                    TBadLine{"KeyNamesAreLowerCase", "1 down Z\n", "line 1:"},
                    TBadLine{"PadWithoutUpOrDown", "1 pad left\n", "line 1:"},
                    TBadLine{"PadUnknown", "1 pad down select\n", "line 1:"},
                    // Past what a system's mouse message carries; the mouse
                    // handler would overflow subtracting such a value.
                    TBadLine{"MoveXFarLeft", "1 click\n2 move -2147483648 0\n", "line 2:"},
                    TBadLine{"MoveYPastRange", "1 move 0 32768\n", "line 1:"},
                    TBadLine{"MoveXPastInt", "1 move 2147483648 0\n", "line 1:"},
                    TBadLine{"StickPastItsRange", "1 stick 32768\n", "line 1:"},
                    TBadLine{"StickWithoutDeflection", "1 stick\n", "line 1:"},
                    TBadLine{"SeedNotANumber", "seed -1\n", "line 1:"},
                    TBadLine{"SeedTwice", "seed 1\n2 click\nseed 2\n", "line 3:"},
                    TBadLine{"SeedIsNoEvent", "1 seed 5\n", "line 1: unknown event"}),
    [](const testing::TestParamInfo<TBadLine>& p) {
      return p.param.name;
    });  // names are lower case

// A binary file's bytes are shown escaped, never sent to the terminal.
TEST(InputScript, ErrorShowsTheBytesOfABinaryLineEscaped) {
  // The literal is split after \x7f because the E of ELF is a hex digit and would be read into the
  // escape. Only the offending word is quoted, so " click" does not appear. The quote mark and the
  // backslash are escaped too, which keeps the end of the quoted word unambiguous.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"\x7f"
       "ELF\x02\x01 click\n",
       "line 1: a tick number from 1 up must come first, not "
       "\"\\x7fELF\\x02\\x01\""},
      {"1 \x1b[2J\xe3\x81\x82\"\\\n",
       "line 1: unknown event \"\\x1b[2J\\xe3\\x81\\x82\\x22\\x5c\""},
  };
  for (const auto& c : cases) {
    try {
      ParseInputScript(c.text);
      // Unlike FAIL this does not return, so the remaining case still runs.
      ADD_FAILURE() << "accepted";
    } catch (const TInputError& error) {
      EXPECT_EQ(std::string(error.what()), c.shown);
    }
  }
}

TEST(Options, ReadsTheReplayCommandLine) {
  // "3:a.png" splits into tick 3 and file a.png, and repeated shots are kept in the order given. A
  // shot at tick 90 of 90 frames is still in range, whereas 6 of 5 is refused below.
  TOptions o = ParseOptions({"--headless", "--frames", "90", "--seed", "4294967295", "--input",
                             "in.txt", "--dump", "-", "--shot", "3:a.png", "--shot", "90:b.png",
                             "--ini", "x.INI", "--autoplay", "--assets-dir", "dir"});
  EXPECT_TRUE(o.Headless);
  EXPECT_EQ(o.Frames, 90);
  EXPECT_EQ(o.Seed, 4294967295u);
  EXPECT_EQ(o.InputFile, "in.txt");
  EXPECT_EQ(o.DumpFile, "-");
  // Stops the test on a wrong count, since the lines below index both shots.
  ASSERT_EQ(o.Shots.size(), 2u);
  EXPECT_EQ(o.Shots[0].Tick, 3);
  EXPECT_EQ(o.Shots[1].File, "b.png");
  EXPECT_EQ(o.IniFile, "x.INI");
  EXPECT_TRUE(o.AutoPlay);
  EXPECT_EQ(o.AssetsDir, "dir");
}

TEST(Options, RecordAndReplayAreForTheWindow) {
  TOptions record = ParseOptions({"--record", "game.input", "--seed", "5", "--dump", "w.jsonl"});
  EXPECT_EQ(record.RecordFile, "game.input");
  EXPECT_EQ(record.DumpFile, "w.jsonl");
  EXPECT_FALSE(record.Headless);
  EXPECT_EQ(ParseOptions({"--replay", "game.input"}).ReplayFile, "game.input");
}

TEST(Options, NoOptionsStartsTheGame) {
  TOptions o = ParseOptions({});
  EXPECT_FALSE(o.Headless || o.Help || o.ListAssets || o.AutoPlay);
  EXPECT_FALSE(o.Seed.has_value());
  EXPECT_EQ(o.Present, "");  // the environment or the machine decides
  EXPECT_EQ(ParseOptions({"--present", "software", "--autoplay"}).Present, "software");
  EXPECT_EQ(o.Scale, "");  // FELOHOP_SCALE or sharp
  EXPECT_EQ(ParseOptions({"--scale", "whole"}).Scale, "whole");
  EXPECT_FALSE(o.FullScreen.has_value());  // as the last game ended
  // FullScreen has three states. An empty optional does not compare equal to false, so this proves
  // that --window was stored and not merely left out.
  EXPECT_EQ(ParseOptions({"--window"}).FullScreen, false);
  EXPECT_EQ(ParseOptions({"--fullscreen", "--fullscreen"}).FullScreen, true);
  EXPECT_TRUE(ParseOptions({"--version"}).Version);
}

class BadOptions : public testing::TestWithParam<std::vector<std::string>> {};

// Only the type of the exception is checked, so each command line should have a single fault; with
// a second one the case could pass for the wrong reason.
TEST_P(BadOptions, AreRefused) { EXPECT_THROW(ParseOptions(GetParam()), TUsageError); }

// "5x" shows that a number with trailing text is refused instead of being read as 5, and
// 4294967296 is one past the largest seed. Shots need a tick from 1 to the number of frames.
// Recording, replaying and the window switches clash with --headless, while --input is refused
// without it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadOptions,
    testing::Values(std::vector<std::string>{"--headless"},     // no --frames
                    std::vector<std::string>{"--frames", "5"},  // not headless
                    std::vector<std::string>{"--headless", "--frames"},
                    std::vector<std::string>{"--headless", "--frames", "-1"},
                    std::vector<std::string>{"--headless", "--frames", "5x"},
                    std::vector<std::string>{"--seed", "4294967296"},
                    std::vector<std::string>{"--headless", "--frames", "5", "--shot", "a.png"},
                    std::vector<std::string>{"--headless", "--frames", "5", "--shot", "0:a.png"},
                    std::vector<std::string>{"--headless", "--frames", "5", "--shot", "6:a.png"},
                    std::vector<std::string>{"--present", "fast"},
                    std::vector<std::string>{"--present"},
                    std::vector<std::string>{"--window", "--fullscreen"},
                    std::vector<std::string>{"--headless", "--frames", "5", "--window"},
                    std::vector<std::string>{"--scale", "smooth"},
                    std::vector<std::string>{"--record"},
                    std::vector<std::string>{"--record", "a", "--replay", "b"},
                    std::vector<std::string>{"--headless", "--frames", "5", "--record", "a"},
                    std::vector<std::string>{"--headless", "--frames", "5", "--replay", "a"},
                    std::vector<std::string>{"--input", "a"}));

}  // namespace
}  // namespace felohop
