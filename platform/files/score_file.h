// The best-score file: an INI text file with section "FELOHOP" and key
// "HISCORE". Writing replaces the whole file in one step, so a kill or a
// power cut at any moment leaves either the old file or the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/files/system_files.h"
#include "platform/platform.h"

namespace felohop {

class TIniScoreFile : public IScoreFile {
 public:
  explicit TIniScoreFile(std::filesystem::path path) : path_(std::move(path)) {}

  int32_t ReadHiScore() override;
  void WriteHiScore(int32_t score) override;
  const std::filesystem::path& Path() const { return path_; }

  // The moments of a write (those of ReplaceFileAtomically), in order.
  using TWriteStep = felohop::TWriteStep;
  void SetStepHook(std::function<void(TWriteStep)> hook) { stepHook_ = std::move(hook); }

 private:
  std::filesystem::path path_;
  std::function<void(TWriteStep)> stepHook_;
};

// Makes the folder that file goes in, with its parents; throws
// std::runtime_error naming the folder when it cannot be made.
void MakeFolderFor(const std::filesystem::path& file);

// Where the program at exePath keeps its best score, one rule for every way
// of installing it. In an installed tree (the package, `cmake --install`)
// felohop/felohop.INI in dataFolder, the player's own, whoever runs it: the
// program's folder belongs to the package manager even when root could
// write there. In a folder of the game's own (setup, the disc, a build) its
// own path with the extension replaced by ".INI", unless that folder cannot
// take files (a read-only disc): then the data folder too.
std::filesystem::path ScoreFilePath(const std::filesystem::path& exePath, bool installedTree,
                                    bool folderWritable, const std::filesystem::path& dataFolder);

// The same for this process, from its executable's place (InInstalledTree),
// its folder's permissions and the user's data folder (UserDataFolder).
std::filesystem::path ScoreFilePathForProgram(const std::filesystem::path& exePath);

}  // namespace felohop
