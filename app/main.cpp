// felohop: the game, its replay runner and its asset listing.
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/dump.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/sdl_game.h"
#include "game/asset_lists.h"
#include "platform/files/asset_folder.h"
#include "platform/files/player_settings.h"
#include "platform/files/score_file.h"
#include "platform/files/system_files.h"
#include "platform/sdl/asset_loader.h"
#include "platform/sdl/png_file.h"

namespace {

using namespace felohop;

std::string ReadTextFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read \"" + file + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The best score as --replay sees it: read as usual, never written, since a
// game played back is no new score.
class TReadOnlyScoreFile : public IScoreFile {
 public:
  explicit TReadOnlyScoreFile(std::unique_ptr<IScoreFile> file) : file_(std::move(file)) {}
  int32_t ReadHiScore() override { return file_->ReadHiScore(); }
  void WriteHiScore(int32_t /*score*/) override {}

 private:
  std::unique_ptr<IScoreFile> file_;
};

uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

TInputScript ReadScript(const std::string& file) {
  try {
    return ReadInputScript(ReadTextFile(file));
  } catch (const TInputError& error) {
    throw std::runtime_error(file + ": " + error.what());
  }
}

// The replay runner; the volume and mute its input changed are kept in the
// settings, as the window keeps them.
int RunReplay(const TOptions& options, const TAssetLists& assets, TIniScoreFile& scoreFile) {
  TInputScript script;
  if (!options.InputFile.empty()) script = ReadScript(options.InputFile);
  const std::vector<TInputEvent>& events = script.Events;
  std::ofstream dumpFile;
  std::ostream* dump = OpenDump(options.DumpFile, dumpFile);
  const TPlayerSettingsFile settingsFile(scoreFile.Path(), true);
  TPlayerSettings settings = settingsFile.Read();
  const TSoundLevel before{settings.Volume, settings.Muted};
  TSoundLevel level = before;
  RunHeadless(
      options, assets, scoreFile, options.Seed.value_or(script.Seed.value_or(ClockSeed())), events,
      dump, [](const TSurface& surface, const std::string& file) { SaveSurfacePng(surface, file); },
      &level);
  if (dump && !*dump) throw std::runtime_error("cannot write the dump");
  if (!(level == before)) {
    settings.Volume = level.Volume;
    settings.Muted = level.Muted;
    settingsFile.Write(settings);
  }
  return 0;
}

// The folder of the pictures and sounds must be there before anything
// loads from it; the loader's own error would name a file in it instead.
bool AssetFolderFound(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::fprintf(stderr, "felohop: the folder of the pictures and sounds \"%s\" %s\n",
               folder.string().c_str(),
               std::filesystem::exists(folder, ec) ? "is not a folder" : "does not exist");
  return false;
}

// The game in its window, or a recording played back there.
int RunWindowGame(const TOptions& options, const std::filesystem::path& assetDir,
                  const std::filesystem::path& scorePath) {
  TInputScript playback;
  if (!options.ReplayFile.empty()) {
    try {
      playback = ReadScript(options.ReplayFile);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "felohop: %s\n", error.what());
      return 1;
    }
  }
  const uint32_t seed = options.Seed.value_or(playback.Seed.value_or(ClockSeed()));
  std::unique_ptr<IScoreFile> scores = std::make_unique<TIniScoreFile>(scorePath);
  if (!options.ReplayFile.empty()) scores = std::make_unique<TReadOnlyScoreFile>(std::move(scores));
  // Settings live in the best-score file; a game played back changes none.
  const TPlayerSettingsFile settings(scorePath, options.ReplayFile.empty());
  return RunSdlGame(options, assetDir, std::move(scores), settings, seed,
                    std::move(playback.Events));
}

int Run(int argc, char** argv) {
  TOptions options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const TUsageError& error) {
    std::fprintf(stderr, "felohop: %s\n", error.what());
    return 2;
  }
  if (options.Help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }

  const std::filesystem::path program = ProgramPath(argc > 0 ? argv[0] : nullptr);
  const std::filesystem::path assetDir = options.AssetsDir.empty()
                                             ? AssetFolderForProgram(program)
                                             : std::filesystem::path(options.AssetsDir);
  if (!AssetFolderFound(assetDir)) return 1;
  const std::filesystem::path scorePath = options.IniFile.empty()
                                              ? ScoreFilePathForProgram(program)
                                              : std::filesystem::path(options.IniFile);
  // The game loads its lists itself, around opening its window.
  if (!options.ListAssets && !options.Headless) return RunWindowGame(options, assetDir, scorePath);

  auto assets = std::make_unique<TAssetLists>();
  try {
    assets->ForEach([&](auto& list) { LoadList(assetDir, list); });
  } catch (const TAssetError& error) {
    std::fprintf(stderr, "felohop: %s\n", error.what());
    return 1;
  }
  if (options.ListAssets) {
    std::string text;
    assets->ForEach([&](const auto& list) { text += DescribeList(list); });
    std::fputs(text.c_str(), stdout);
    return 0;
  }

  TIniScoreFile scoreFile(scorePath);
  try {
    return RunReplay(options, *assets, scoreFile);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "felohop: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
