/*
 * Checks how the high score is kept in an INI file: how its text is parsed, how a write edits that
 * text, how the file is replaced on disk and which folder it belongs in. Tests that touch files
 * work in a TTempDir and go through TIniScoreFile, then compare the raw bytes, so line ends and
 * neighbouring lines count as much as the value. Text edits and folder choice are also tested as
 * plain functions from tables of cases. The kill test forks a child that dies at a chosen step of
 * the write, and the parent then examines what is left.
 */
#include "platform/files/score_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files/ini_text.h"
#include "platform/posix/xdg_data_home.h"
#include "tests/temp_dir.h"

namespace felohop {
namespace {

// Binary mode keeps "\r\n" as it stands, which the line-end checks depend on. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, so it is flushed and closed before the function returns, and a reader
// opened next sees the whole text. Existing content is replaced.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct TReadCase {
  // Also becomes the last part of the gtest name, so it must be unique within the table and hold
  // only letters, digits and underscores.
  const char* name;
  const char* text;
  int32_t expected;
};
// Names the case in test listings.
void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.name; }

class ReadHiScore : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadHiScore, ReadsTheValueOrZero) {
  TTempDir dir;
  WriteFile(dir.Path() / "felohop.INI", GetParam().text);
  TIniScoreFile file(dir.Path() / "felohop.INI");
  EXPECT_EQ(file.ReadHiScore(), GetParam().expected);
}

// Both hex prefixes are accepted: 0x1F4 is 256 + 240 + 4 = 500. The range differs by base: decimal
// 2147483648 is one above the largest int32_t and reads as 0, while $FFFFFFFF is taken as a 32-bit
// pattern and reads as -1. Trailing letters spoil the whole number, so "12abc" gives 0 and not 12.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadHiScore,
    testing::Values(
        TReadCase{"Decimal", "[FELOHOP]\nHISCORE=12345\n", 12345},
        TReadCase{"HexWithZeroX", "[FELOHOP]\nHISCORE=0x1F4\n", 500},
        TReadCase{"HexWithDollar", "[FELOHOP]\nHISCORE=$1f4\n", 500},
        TReadCase{"NamesIgnoreCaseAndBlanks", "[ felohop ]\r\n  HiScore =  77 \r\n", 77},
        TReadCase{"FirstMatchWins", "[FELOHOP]\nHISCORE=1\nHISCORE=2\n", 1},
        TReadCase{"KeyOfAnotherSectionIsNotRead", "[OTHER]\nHISCORE=9\n[FELOHOP]\nX=1\n", 0},
        TReadCase{"Negative", "[FELOHOP]\nHISCORE=-40\n", -40},
        TReadCase{"NotAnInteger", "[FELOHOP]\nHISCORE=12abc\n", 0},
        TReadCase{"Empty", "[FELOHOP]\nHISCORE=\n", 0},
        TReadCase{"BeyondThirtyTwoBits", "[FELOHOP]\nHISCORE=2147483648\n", 0},
        TReadCase{"HexTakesAllThirtyTwoBits", "[FELOHOP]\nHISCORE=$FFFFFFFF\n", -1},
        TReadCase{"NoSection", "HISCORE=5\n", 0}, TReadCase{"EmptyFile", "", 0}),
    [](const testing::TestParamInfo<TReadCase>& p) { return p.param.name; });

// A missing file is a normal first run: reading yields 0 without an exception, and the first write
// creates the section and the key together.
TEST(ScoreFile, MissingFileReadsZeroAndIsCreatedOnWrite) {
  TTempDir dir;
  TIniScoreFile file(dir.Path() / "felohop.INI");
  EXPECT_EQ(file.ReadHiScore(), 0);
  file.WriteHiScore(4200);
  EXPECT_EQ(ReadFile(file.Path()), "[FELOHOP]\nHISCORE=4200\n");
  EXPECT_EQ(file.ReadHiScore(), 4200);
}

TEST(ScoreFile, HexValueIsWrittenBackInDecimal) {
  TTempDir dir;
  WriteFile(dir.Path() / "f.INI", "[FELOHOP]\nHISCORE=0x1F4\n");
  TIniScoreFile file(dir.Path() / "f.INI");
  file.WriteHiScore(file.ReadHiScore());
  EXPECT_EQ(ReadFile(file.Path()), "[FELOHOP]\nHISCORE=500\n");
}

// The HISCORE under [Other] must survive, so the key is matched within its section only. The
// matching line is rewritten whole: "HiScore = 3" becomes "HISCORE=99", losing its own case and
// blanks but keeping its place and its "\r\n".
TEST(ScoreFile, WritingKeepsEveryOtherLine) {
  TTempDir dir;
  WriteFile(dir.Path() / "f.INI",
            "; notes\r\n[Other]\r\nHISCORE=1\r\n\r\n[FELOHOP]\r\nName=x\r\nHiScore = 3\r\n"
            "Extra=y\r\n");
  TIniScoreFile file(dir.Path() / "f.INI");
  file.WriteHiScore(99);
  EXPECT_EQ(ReadFile(file.Path()),
            "; notes\r\n[Other]\r\nHISCORE=1\r\n\r\n[FELOHOP]\r\nName=x\r\nHISCORE=99\r\n"
            "Extra=y\r\n");
}

struct TWriteCase {
  const char* name;
  const char* before;
  const char* after;
};
// Names the case in test listings.
void PrintTo(const TWriteCase& c, std::ostream* os) { *os << c.name; }

class IniWriteValueCase : public testing::TestWithParam<TWriteCase> {};

TEST_P(IniWriteValueCase, PlacesTheKey) {
  // Section, key and value are the same for every case, so only the starting text decides where
  // the line lands.
  EXPECT_EQ(IniWriteValue(GetParam().before, "FELOHOP", "HISCORE", "7"), GetParam().after);
}

// A new key goes after the section's last non-blank line: with "a=1", a blank line and then [B],
// it lands directly below "a=1". If the last line has no line end, one is added first, or the new
// text would run on from "k=1".
INSTANTIATE_TEST_SUITE_P(
    Texts, IniWriteValueCase,
    testing::Values(
        TWriteCase{"SectionMissing", "[A]\nk=1\n", "[A]\nk=1\n[FELOHOP]\nHISCORE=7\n"},
        TWriteCase{"SectionMissingNoFinalLineEnd", "[A]\nk=1", "[A]\nk=1\n[FELOHOP]\nHISCORE=7\n"},
        TWriteCase{"KeyAddedAtSectionEndBeforeBlankLines", "[FELOHOP]\na=1\n\n[B]\n",
                   "[FELOHOP]\na=1\nHISCORE=7\n\n[B]\n"},
        TWriteCase{"KeyAddedToLastSection", "[FELOHOP]\na=1", "[FELOHOP]\na=1\nHISCORE=7\n"},
        TWriteCase{"CommentedKeyIsNotTheKey", "[FELOHOP]\n;HISCORE=1\n",
                   "[FELOHOP]\n;HISCORE=1\nHISCORE=7\n"},
        TWriteCase{"CrLfTextGetsCrLfLines", "[A]\r\n", "[A]\r\n[FELOHOP]\r\nHISCORE=7\r\n"}),
    [](const testing::TestParamInfo<TWriteCase>& p) { return p.param.name; });

// A write stopped at any moment, as by a kill, must leave the old score or the
// new one, and a later write must still work.
TEST(ScoreFile, KillAtAnyStepKeepsTheOldOrTheNewScore) {
  using TStep = TIniScoreFile::TWriteStep;
  // Listed in the order in which the write passes them; the comparison with Renamed below relies
  // on the enumerators having that order too.
  const TStep steps[] = {TStep::TempCreated, TStep::HalfWritten, TStep::Written,     TStep::Synced,
                         TStep::Closed,      TStep::Renamed,     TStep::FolderSynced};
  for (TStep stopAt : steps) {
    SCOPED_TRACE(static_cast<int>(stopAt));
    TTempDir dir;
    const std::filesystem::path path = dir.Path() / "felohop.INI";
    WriteFile(path, "[Keep]\nthis=1\n[FELOHOP]\nHISCORE=111\n");

    // A real process is needed, because the write must stop dead with no destructor or handler
    // tidying up after it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TIniScoreFile file(path);
      // _exit skips destructors and exit handlers, so the child neither unwinds the half-done
      // write nor runs the clean-up of objects copied from the parent. Status 0 means that the
      // chosen step was reached.
      file.SetStepHook([&](TStep step) {
        if (step == stopAt) _exit(0);
      });
      file.WriteHiScore(222);
      _exit(1);  // the hook never fired
    }
    int status = 0;
    // Waiting first ensures that the child is gone before the folder is examined. A crash or a
    // hook that never fired fails here, so the checks below cannot pass on a write that was not
    // interrupted where intended.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string text = ReadFile(path);
    // The rename is the moment the new score takes effect: stopping at Closed or earlier still
    // shows 111, stopping at Renamed or FolderSynced shows 222.
    const int32_t expected = stopAt >= TStep::Renamed ? 222 : 111;
    EXPECT_EQ(text, "[Keep]\nthis=1\n[FELOHOP]\nHISCORE=" + std::to_string(expected) + "\n");

    // The next run, later: it writes, and leaves nothing of the killed one.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path() != path)
        std::filesystem::last_write_time(
            entry.path(), std::filesystem::last_write_time(entry.path()) - std::chrono::hours(2));
    // The leftovers were set back two hours just above because a fresh temporary file counts as a
    // write in progress and would be kept.
    TIniScoreFile again(path);
    again.WriteHiScore(333);
    EXPECT_EQ(again.ReadHiScore(), 333);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      left.push_back(entry.path().filename().string());
    // Comparing the whole listing catches a leftover of the killed write as well as one of the new
    // write.
    EXPECT_EQ(left, std::vector<std::string>{"felohop.INI"});
  }
}

// Only the leftovers of killed writes of this file go: temporary files of
// the replace's pattern for it, old enough that no write is still at them.
TEST(ScoreFile, WritingRemovesOnlyStaleTemporaryFilesOfItsOwn) {
  TTempDir dir;
  const std::filesystem::path path = dir.Path() / "felohop.INI";
  const auto now = std::filesystem::file_time_type::clock::now();
  // Each name that stays despite its age breaks the pattern in one way: five or seven characters
  // after the last dot instead of six, a hyphen among them, another file's name, or no leading
  // dot. The second entry fits the pattern and stays for its age alone.
  struct {
    const char* name;
    bool stale;  // two hours old, else an hour ahead: written just now
    bool stays;
  } files[] = {
      {".felohop.INI.a1B2c3", true, false}, {".felohop.INI.Zz9Yy8", false, true},
      {".felohop.INI.a1B2c", true, true},   {".felohop.INI.a1B2c3d", true, true},
      {".felohop.INI.a1-2c3", true, true},  {".other.INI.a1B2c3", true, true},
      {"felohop.INI.a1B2c3", true, true},
  };
  for (const auto& f : files) {
    WriteFile(dir.Path() / f.name, "x");
    // Set after the write, since writing the content would itself renew the time.
    std::filesystem::last_write_time(
        dir.Path() / f.name, f.stale ? now - std::chrono::hours(2) : now + std::chrono::hours(1));
  }
  TIniScoreFile(path).WriteHiScore(5);
  for (const auto& f : files)
    EXPECT_EQ(std::filesystem::exists(dir.Path() / f.name), f.stays) << f.name;
}

TEST(ScoreFile, UnwritableFolderIsReportedNamingTheFile) {
  // Folders cannot be created under /proc even by root, so the failure does not depend on who runs
  // the test.
  TIniScoreFile file("/proc/felohop-test/felohop.INI");
  try {
    file.WriteHiScore(1);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/proc/felohop-test/felohop.INI"), std::string::npos);
  }
}

// A null xdg or home stands for an unset variable. The flags are passed in as plain values, so
// these cases need no real folders.
struct TPathCase {
  const char* name;
  const char* exe;
  bool installed;
  bool writable;
  const char* xdg;
  const char* home;
  const char* expected;
};
// Names the case in test listings.
void PrintTo(const TPathCase& c, std::ostream* os) { *os << c.name; }

class ScoreFilePathCase : public testing::TestWithParam<TPathCase> {};

TEST_P(ScoreFilePathCase, ChoosesTheFolder) {
  const TPathCase& c = GetParam();
  EXPECT_EQ(ScoreFilePath(c.exe, c.installed, c.writable, XdgDataHome(c.xdg, c.home)),
            std::filesystem::path(c.expected));
}

// The file sits beside the program only if the program is not installed and its folder is
// writable; otherwise it goes to a felohop folder under the data home. Root can write to
// /usr/games, yet the installed flag still wins. A relative XDG value such as "rel" is treated as
// unset, which leads to .local/share under home.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScoreFilePathCase,
    testing::Values(TPathCase{"OwnFolderBesideTheProgram", "/opt/g/felohop", false, true, "/x",
                              "/h", "/opt/g/felohop.INI"},
                    TPathCase{"ExtensionReplaced", "/opt/g/FELOHOP.EXE", false, true, nullptr, "/h",
                              "/opt/g/FELOHOP.INI"},
                    TPathCase{"OwnFolderReadOnly", "/media/cd/felohop", false, false, "/data", "/h",
                              "/data/felohop/felohop.INI"},
                    TPathCase{"InstalledTree", "/usr/games/felohop", true, false, "/data", "/h",
                              "/data/felohop/felohop.INI"},
                    TPathCase{"InstalledTreeRunByRoot", "/usr/games/felohop", true, true, "/root/d",
                              "/root", "/root/d/felohop/felohop.INI"},
                    TPathCase{"HomeWhenXdgUnset", "/usr/games/felohop", true, false, nullptr,
                              "/home/u", "/home/u/.local/share/felohop/felohop.INI"},
                    TPathCase{"HomeWhenXdgRelative", "/usr/games/felohop", true, false, "rel",
                              "/home/u", "/home/u/.local/share/felohop/felohop.INI"}),
    [](const testing::TestParamInfo<TPathCase>& p) { return p.param.name; });

// The rule on real folders, as each route lays them out, in folders this
// process can write: the installed trees (package, `cmake --install`)
// still keep the score in $XDG_DATA_HOME, as when root runs the package.
TEST(ScoreFilePathForProgram, EachRouteKeepsItsScoreWhereTheRuleSays) {
  // Only folders are made, never the program file, so the layout around the path has to decide. In
  // both installed routes share/games/felohop lies next to the program's games folder. Every
  // folder is writable, so writability cannot be what separates the routes.
  struct {
    const char* name;
    const char* program;               // relative to the root
    std::vector<const char*> folders;  // made below the root
    const char* expected;              // relative to the root
  } routes[] = {
      {"package",
       "usr/games/felohop",
       {"usr/games", "usr/share/games/felohop"},
       "data/felohop/felohop.INI"},
      {"cmake --install to ~/.local",
       "home/.local/games/felohop",
       {"home/.local/games", "home/.local/share/games/felohop"},
       "data/felohop/felohop.INI"},
      {"setup's folder",
       "Games/Felohop/felohop",
       {"Games/Felohop/assets"},
       "Games/Felohop/felohop.INI"},
      {"a copy alone (its assets named by --assets-dir)",
       "copy/felohop",
       {"copy"},
       "copy/felohop.INI"},
  };
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv calls below may invalidate the pointer from getenv; after that,
  // saved serves only as a null test.
  const std::string before = saved ? saved : "";
  for (const auto& route : routes) {
    TTempDir root;
    for (const char* folder : route.folders)
      std::filesystem::create_directories(root.Path() / folder);
    // Points into this route's own root, so the expected path can be given relative to it and the
    // user's real data folder plays no part.
    setenv("XDG_DATA_HOME", (root.Path() / "data").c_str(), 1);
    EXPECT_EQ(ScoreFilePathForProgram(root.Path() / route.program), root.Path() / route.expected)
        << route.name;
  }
  // Unset and empty are restored differently, so later tests in this process see the environment
  // as it was.
  if (saved)
    setenv("XDG_DATA_HOME", before.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace felohop
