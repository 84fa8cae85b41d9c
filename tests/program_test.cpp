// Runs the built felohop program as a user would.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "assets/catalog.h"
#include "tests/asset_fixture.h"
#include "tests/temp_dir.h"

namespace felohop {
namespace {

struct TResult {
  int Status = -1;
  std::string Output;
};

// Runs the program with the arguments, after an optional command prefix (such as "env ...").
TResult RunFelohop(const std::string& arguments, const std::string& prefix = "") {
  std::string command = prefix + " '" + FELOHOP_EXE + "' " + arguments + " 2>&1";
  TResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
  int status = pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every list of the built assets holds exactly the catalog's rows.
TEST(Program, AssetListingMatchesTheCatalog) {
  std::string expected;
  char line[256];
  for (const catalog::ListSpec& list : catalog::Lists()) {
    int pos = 0;
    for (const catalog::PictureSpec& p : list.pictures) {
      std::snprintf(line, sizeof line, "%s %d %s picture %dx%d %dx%d %d %s\n", list.name, pos++,
                    p.name, p.sheetWidth, p.sheetHeight, p.ItemWidth(), p.ItemHeight(),
                    p.PatternTotal(), p.transparent ? "transparent" : "opaque");
      expected += line;
    }
    for (const catalog::SoundSpec& s : list.sounds) {
      std::snprintf(line, sizeof line, "%s %d %s sound %d %d %d %.2f\n", list.name, pos++, s.name,
                    s.channels, s.rate, s.bits, s.seconds);
      expected += line;
    }
  }
  TResult result = RunFelohop("--assets");
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Output, expected);
}

TEST(Program, BadAssetFolderFailsNamingTheFile) {
  TTempDir dir;
  TResult result = RunFelohop("--assets --assets-dir '" + dir.Path().string() + "'");
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Output.find((dir.Path() / "mainform/ascii.bmp").string()), std::string::npos)
      << result.Output;
}

// A folder that is not there is named as such, in the window as in the
// replay runner, before anything is loaded or opened.
TEST(Program, MissingAssetFolderIsNamed) {
  TTempDir dir;
  const std::string missing = (dir.Path() / "no-such-assets").string();
  for (const std::string& mode :
       {std::string("--headless --frames 3"), std::string("--window"), std::string("--assets")}) {
    TResult result = RunFelohop(mode + " --ini '" + (dir.Path() / "x.INI").string() +
                                "' --assets-dir '" + missing + "'");
    EXPECT_EQ(result.Status, 1) << mode;
    EXPECT_EQ(result.Output,
              "felohop: the folder of the pictures and sounds \"" + missing + "\" does not exist\n")
        << mode;
  }
}

TEST(Program, VersionIsPrinted) {
  TResult result = RunFelohop("--version");
  EXPECT_EQ(result.Status, 0);
  EXPECT_EQ(result.Output, "felohop " FELOHOP_VERSION "\n");
}

// The replay runner keeps what its keys did to the sound, as the window
// does; a best-score folder that cannot be made is named.
TEST(Program, ReplayKeepsTheVolumeAndNamesAFolderThatCannotBeMade) {
  TTempDir dir;
  std::ofstream(dir.Path() / "in.txt") << "3 down m\n4 down minus\n4 up minus\n5 down minus\n";
  const std::string input = " --input '" + (dir.Path() / "in.txt").string() + "'";
  const std::filesystem::path ini = dir.Path() / "x.INI";
  std::ofstream(ini) << "[FELOHOP]\nHISCORE=7\nFULLSCREEN=0\n";
  ASSERT_EQ(RunFelohop("--headless --frames 6 --ini '" + ini.string() + "'" + input).Status, 0);
  EXPECT_EQ(ReadFile(ini),
            "[FELOHOP]\nHISCORE=7\nFULLSCREEN=0\nVOLUME=80\nMUTE=1\nWIDTH=640\nHEIGHT=480\n");

  std::ofstream(dir.Path() / "file") << "x";
  const std::filesystem::path folder = dir.Path() / "file" / "felohop";
  TResult result =
      RunFelohop("--headless --frames 6 --ini '" + (folder / "felohop.INI").string() + "'");
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Output.find("the folder \"" + folder.string() + "\" cannot be made"),
            std::string::npos)
      << result.Output;
}

TEST(Program, BadInputLineFailsWithItsNumber) {
  TTempDir dir;
  std::ofstream(dir.Path() / "in.txt") << "1 click\n2 wiggle\n";
  TResult result = RunFelohop("--headless --frames 3 --ini '" + (dir.Path() / "x.INI").string() +
                              "' --input '" + (dir.Path() / "in.txt").string() + "'");
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Output.find("in.txt: line 2:"), std::string::npos) << result.Output;
}

// Without a display the game cannot start: it names the cause and ends at
// once (timeout stops one that would run unseen), without writing a best
// score it never read. Drivers that need no display only when asked for.
// In a sanitizer build the leak check is off for these runs: the display
// libraries SDL tries (X11, D-Bus) keep allocations of their own to the end.
TEST(Program, NoDisplayEndsNamingTheCauseWithoutWritingTheBestScore) {
  struct {
    const char* environment;
    const char* cause;
  } cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "DISPLAY is not set"},
      {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9999",
       "cannot open the display \":9999\" (DISPLAY): no X server answers there"},
      {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
       "cannot start the video driver \"x11\" (SDL_VIDEODRIVER)"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const std::filesystem::path ini = dir.Path() / "x.INI";
    TResult result =
        RunFelohop("--ini '" + ini.string() + "'",
                   std::string("timeout 20 ") + c.environment +
                       " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"");
    EXPECT_EQ(result.Status, 1) << c.environment << "\n" << result.Output;
    EXPECT_NE(result.Output.find(c.cause), std::string::npos) << result.Output;
    EXPECT_FALSE(std::filesystem::exists(ini)) << c.environment;
  }
}

TEST(Program, HelpDescribesEveryOption) {
  TResult result = RunFelohop("--help");
  EXPECT_EQ(result.Status, 0);
  for (const char* option :
       {"--headless", "--frames", "--seed", "--input", "--dump", "--shot", "--ini", "--autoplay",
        "--assets-dir", "--assets", "paused", "--present", "FELOHOP_PRESENT", "--window",
        "--fullscreen", "--version", "pause"})
    EXPECT_NE(result.Output.find(option), std::string::npos) << option;
}

TEST(Program, ReplayDumpIsByteIdenticalAndTheBestScoreIsWritten) {
  TTempDir dir;
  std::ofstream(dir.Path() / "in.txt") << "# start, steer, pause\n3 click\n40 move 500 300\n"
                                          "60 deactivate\n62 activate\n";
  std::string common = " --headless --frames 200 --seed 77 --autoplay --input '" +
                       (dir.Path() / "in.txt").string() + "' --ini '" +
                       (dir.Path() / "x.INI").string() + "' --dump ";
  ASSERT_EQ(RunFelohop(common + "'" + (dir.Path() / "a.jsonl").string() + "'").Status, 0);
  TResult toStdout = RunFelohop(common + "-");
  ASSERT_EQ(toStdout.Status, 0);
  std::string dump = ReadFile(dir.Path() / "a.jsonl");
  EXPECT_EQ(dump, toStdout.Output);
  EXPECT_NE(dump.find("\n{\"tick\":61,\"paused\":true}\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.Path() / "x.INI").rfind("[FELOHOP]\nHISCORE=", 0), 0u);
}

// The screenshots are compared pixel by pixel with pictures checked in
// beside this test. They are taken with solid-colour assets, so they change
// only when the drawing or the game's rules do, not the artwork. Setting
// FELOHOP_UPDATE_GOLDEN=1 rewrites them.
struct TGolden {
  const char* name;
  const char* input;
  long tick;
};
// Names the case in test listings.
void PrintTo(const TGolden& c, std::ostream* os) { *os << c.name; }

class GoldenScreenshot : public testing::TestWithParam<TGolden> {};

TEST_P(GoldenScreenshot, MatchesThePictureCheckedIn) {
  TTempDir dir;
  WriteSolidAssets(dir.Path() / "assets");
  std::ofstream(dir.Path() / "in.txt") << GetParam().input;
  const std::filesystem::path shot = dir.Path() / "shot.png";
  TResult result = RunFelohop("--headless --seed 1 --frames " + std::to_string(GetParam().tick) +
                              " --assets-dir '" + (dir.Path() / "assets").string() + "' --ini '" +
                              (dir.Path() / "x.INI").string() + "' --input '" +
                              (dir.Path() / "in.txt").string() + "' --shot " +
                              std::to_string(GetParam().tick) + ":'" + shot.string() + "'");
  ASSERT_EQ(result.Status, 0) << result.Output;

  const std::filesystem::path golden =
      std::filesystem::path(FELOHOP_GOLDEN_DIR) / (std::string(GetParam().name) + ".png");
  const char* update = std::getenv("FELOHOP_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "rewrote " << golden;
  }

  using TSurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  auto load = [](const std::filesystem::path& file) {
    TSurfacePtr loaded(IMG_Load(file.c_str()), &SDL_FreeSurface);
    if (!loaded) return TSurfacePtr(nullptr, &SDL_FreeSurface);
    return TSurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0),
                       &SDL_FreeSurface);
  };
  TSurfacePtr actual = load(shot);
  TSurfacePtr expected = load(golden);
  ASSERT_TRUE(actual && expected) << IMG_GetError();
  ASSERT_EQ(actual->w, expected->w);
  ASSERT_EQ(actual->h, expected->h);
  int differing = 0;
  for (int y = 0; y < actual->h; ++y)
    for (int x = 0; x < actual->w * 3; ++x)
      if (static_cast<uint8_t*>(actual->pixels)[y * actual->pitch + x] !=
          static_cast<uint8_t*>(expected->pixels)[y * expected->pitch + x])
        ++differing;
  if (differing) {
    std::filesystem::path keep =
        std::filesystem::temp_directory_path() / (std::string(GetParam().name) + "-actual.png");
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << differing << " colour bytes differ; the new picture is " << keep;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreenshot,
                         testing::Values(TGolden{"title", "", 1},
                                         TGolden{"title_balloons_turning", "", 9},
                                         TGolden{"stage1_start", "2 click\n", 3},
                                         TGolden{"stage1_paused", "2 click\n5 down p\n", 6}),
                         [](const testing::TestParamInfo<TGolden>& p) { return p.param.name; });

}  // namespace
}  // namespace felohop
