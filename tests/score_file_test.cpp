#include "platform/files/score_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/files/ini_text.h"
#include "platform/posix/xdg_data_home.h"
#include "tests/temp_dir.h"

namespace felohop {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct TReadCase {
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
  EXPECT_EQ(IniWriteValue(GetParam().before, "FELOHOP", "HISCORE", "7"), GetParam().after);
}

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
  const TStep steps[] = {TStep::TempCreated, TStep::HalfWritten, TStep::Written,     TStep::Synced,
                         TStep::Closed,      TStep::Renamed,     TStep::FolderSynced};
  for (TStep stopAt : steps) {
    SCOPED_TRACE(static_cast<int>(stopAt));
    TTempDir dir;
    const std::filesystem::path path = dir.Path() / "felohop.INI";
    WriteFile(path, "[Keep]\nthis=1\n[FELOHOP]\nHISCORE=111\n");

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TIniScoreFile file(path);
      file.SetStepHook([&](TStep step) {
        if (step == stopAt) _exit(0);
      });
      file.WriteHiScore(222);
      _exit(1);  // the hook never fired
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string text = ReadFile(path);
    const int32_t expected = stopAt >= TStep::Renamed ? 222 : 111;
    EXPECT_EQ(text, "[Keep]\nthis=1\n[FELOHOP]\nHISCORE=" + std::to_string(expected) + "\n");

    TIniScoreFile again(path);
    again.WriteHiScore(333);
    EXPECT_EQ(again.ReadHiScore(), 333);
  }
}

TEST(ScoreFile, UnwritableFolderIsReportedNamingTheFile) {
  TIniScoreFile file("/proc/felohop-test/felohop.INI");
  try {
    file.WriteHiScore(1);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/proc/felohop-test/felohop.INI"), std::string::npos);
  }
}

struct TPathCase {
  const char* name;
  const char* exe;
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
  EXPECT_EQ(ScoreFilePath(c.exe, c.writable, XdgDataHome(c.xdg, c.home)),
            std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ScoreFilePathCase,
    testing::Values(TPathCase{"BesideTheProgram", "/opt/g/felohop", true, "/x", "/h",
                              "/opt/g/felohop.INI"},
                    TPathCase{"ExtensionReplaced", "/opt/g/FELOHOP.EXE", true, nullptr, "/h",
                              "/opt/g/FELOHOP.INI"},
                    TPathCase{"XdgDataHome", "/usr/games/felohop", false, "/data", "/h",
                              "/data/felohop/felohop.INI"},
                    TPathCase{"HomeWhenXdgUnset", "/usr/games/felohop", false, nullptr, "/home/u",
                              "/home/u/.local/share/felohop/felohop.INI"},
                    TPathCase{"HomeWhenXdgRelative", "/usr/games/felohop", false, "rel", "/home/u",
                              "/home/u/.local/share/felohop/felohop.INI"}),
    [](const testing::TestParamInfo<TPathCase>& p) { return p.param.name; });

}  // namespace
}  // namespace felohop
