// The best-score file: an INI text file with section "FELOHOP" and key
// "HISCORE". Writing replaces the whole file in one rename, so a kill or a
// power cut at any moment leaves either the old file or the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/platform.h"

namespace felohop {

class TIniScoreFile : public IScoreFile {
 public:
  explicit TIniScoreFile(std::filesystem::path path) : path_(std::move(path)) {}

  int32_t ReadHiScore() override;
  void WriteHiScore(int32_t score) override;
  const std::filesystem::path& Path() const { return path_; }

  // The moments of a write, in order. A test can stop the program at each
  // one to see what a kill there would leave behind.
  enum class TWriteStep {
    TempCreated,
    HalfWritten,
    Written,
    Synced,
    Closed,
    Renamed,
    FolderSynced
  };
  void SetStepHook(std::function<void(TWriteStep)> hook) { stepHook_ = std::move(hook); }

 private:
  void Step(TWriteStep step) {
    if (stepHook_) stepHook_(step);
  }

  std::filesystem::path path_;
  std::function<void(TWriteStep)> stepHook_;
};

// Where the program at exePath keeps its best score: its own path with the
// extension replaced by ".INI" when its folder is writable; otherwise
// felohop/felohop.INI in the user's data folder ($XDG_DATA_HOME, or
// $HOME/.local/share when that is unset or not absolute).
std::filesystem::path ScoreFilePath(const std::filesystem::path& exePath, bool folderWritable,
                                    const char* xdgDataHome, const char* home);

// The same for this process, from its executable, its folder's permissions
// and the environment.
std::filesystem::path ScoreFilePathForProgram(const std::filesystem::path& exePath);

}  // namespace felohop
