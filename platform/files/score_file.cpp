#include "platform/files/score_file.h"

#include <stdexcept>
#include <string>

#include "platform/files/ini_text.h"

namespace felohop {

int32_t TIniScoreFile::ReadHiScore() {
  std::optional<std::string> text = ReadIniFile(path_);
  return text ? HiScoreFromText(*text) : 0;
}

void TIniScoreFile::WriteHiScore(int32_t score) {
  const std::optional<std::string> old = ReadIniFile(path_);
  const std::string text = TextWithHiScore(old.value_or(""), score);

  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  try {
    ReplaceFileAtomically(path_, text, stepHook_);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("Cannot write the best score to \"" + path_.string() +
                             "\": " + error.what());
  }
}

std::filesystem::path ScoreFilePath(const std::filesystem::path& exePath, bool folderWritable,
                                    const std::filesystem::path& dataFolder) {
  if (folderWritable) {
    std::filesystem::path path = exePath;
    path.replace_extension(".INI");
    return path;
  }
  return dataFolder / "felohop" / "felohop.INI";
}

std::filesystem::path ScoreFilePathForProgram(const std::filesystem::path& exePath) {
  const std::filesystem::path folder = exePath.parent_path();
  return ScoreFilePath(exePath, FolderTakesFiles(folder.empty() ? "." : folder), UserDataFolder());
}

}  // namespace felohop
