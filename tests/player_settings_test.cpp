// The player's settings in the best-score file: read with their defaults,
// written without disturbing the score or any other line.
#include "platform/files/player_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/temp_dir.h"

namespace felohop {
namespace {

TEST(PlayerSettings, ReadsEachValueOrItsDefault) {
  struct {
    const char* text;
    TPlayerSettings expected;
  } cases[] = {
      {"", {100, false}},
      {"[FELOHOP]\nHISCORE=5\n", {100, false}},
      {"[FELOHOP]\nVOLUME=40\nMUTE=1\n", {40, true}},
      {"[felohop]\nvolume = 0x20\nmute=0\n", {32, false}},
      {"[FELOHOP]\nVOLUME=250\nMUTE=7\n", {100, true}},
      {"[FELOHOP]\nVOLUME=-5\n", {0, false}},
      {"[FELOHOP]\nVOLUME=loud\nMUTE=yes\n", {100, false}},
      {"[OTHER]\nVOLUME=10\n", {100, false}},
      {"[FELOHOP]\nFULLSCREEN=0\nWIDTH=1000\nHEIGHT=750\n", {100, false, false, 1000, 750}},
      {"[FELOHOP]\nFULLSCREEN=2\nWIDTH=10\nHEIGHT=99999\n", {100, false, true, 320, 16384}},
      {"[FELOHOP]\nFULLSCREEN=no\nWIDTH=-1\nHEIGHT=wide\n", {100, false, true, 320, 480}},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsFromText(c.text), c.expected) << c.text;
}

TEST(PlayerSettings, WrittenBesideTheBestScoreAndReadBack) {
  TTempDir dir;
  const std::filesystem::path path = dir.Path() / "felohop.INI";
  std::ofstream(path, std::ios::binary) << "[Keep]\nthis=1\n[FELOHOP]\nHISCORE=111\n";
  TPlayerSettingsFile(path, true).Write({35, true});
  EXPECT_EQ(TPlayerSettingsFile(path, true).Read(), (TPlayerSettings{35, true}));
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  EXPECT_EQ(text.str(),
            "[Keep]\nthis=1\n[FELOHOP]\nHISCORE=111\nVOLUME=35\nMUTE=1\nFULLSCREEN=1\nWIDTH=640\n"
            "HEIGHT=480\n");
  TPlayerSettingsFile(path, true).Write({35, true, false, 800, 600});
  EXPECT_EQ(TPlayerSettingsFile(path, true).Read(), (TPlayerSettings{35, true, false, 800, 600}));

  // Read-only (a game played back): nothing is written.
  TPlayerSettingsFile(path, false).Write({80, false});
  EXPECT_EQ(TPlayerSettingsFile(path, true).Read().Volume, 35);
  // A missing file reads as the defaults and is made by a write.
  const std::filesystem::path fresh = dir.Path() / "sub" / "felohop.INI";
  EXPECT_EQ(TPlayerSettingsFile(fresh, true).Read(), TPlayerSettings{});
  TPlayerSettingsFile(fresh, true).Write({0, false});
  EXPECT_EQ(TPlayerSettingsFile(fresh, true).Read(), (TPlayerSettings{0, false}));
}

// A folder that cannot be made is named, not the temporary file that could
// then not be created in it.
TEST(PlayerSettings, AFolderThatCannotBeMadeIsNamed) {
  TTempDir dir;
  std::ofstream(dir.Path() / "file") << "x";
  const std::filesystem::path path = dir.Path() / "file" / "felohop" / "felohop.INI";
  try {
    TPlayerSettingsFile(path, true).Write({});
    ADD_FAILURE() << "written";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what())
                  .find("the folder \"" + (dir.Path() / "file" / "felohop").string() +
                        "\" cannot be made"),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace felohop
