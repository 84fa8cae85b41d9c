#include "platform/files/score_file.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/files/asset_folder.h"
#include "platform/files/ini_text.h"

namespace felohop {

namespace {

// A temporary file this much older than now is no write in progress, which
// takes milliseconds for the few bytes of a best score, but the leftover of
// one that was killed.
constexpr auto kStaleAfter = std::chrono::minutes(1);

// Removes the leftovers of killed writes of the file at path.
void RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec) ||
        !IsTemporaryFileFor(path, entry.path().filename().string()))
      continue;
    const auto written = entry.last_write_time(ec);
    if (!ec && now - written > kStaleAfter) std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace

void MakeFolderFor(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder named is the one asked for; the error says what stopped it
  // (a parent that is a file, or one that may not be written).
  if (ec)
    throw std::runtime_error("the folder \"" + folder.string() +
                             "\" cannot be made: " + ec.message());
}

int32_t TIniScoreFile::ReadHiScore() {
  std::optional<std::string> text = ReadIniFile(path_);
  return text ? HiScoreFromText(*text) : 0;
}

void TIniScoreFile::WriteHiScore(int32_t score) {
  const std::optional<std::string> old = ReadIniFile(path_);
  const std::string text = TextWithHiScore(old.value_or(""), score);

  try {
    MakeFolderFor(path_);
    ReplaceFileAtomically(path_, text, stepHook_);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("Cannot write the best score to \"" + path_.string() +
                             "\": " + error.what());
  }
  RemoveStaleTemporaryFiles(path_);
}

std::filesystem::path ScoreFilePath(const std::filesystem::path& exePath, bool installedTree,
                                    bool folderWritable, const std::filesystem::path& dataFolder) {
  if (!installedTree && folderWritable) {
    std::filesystem::path path = exePath;
    path.replace_extension(".INI");
    return path;
  }
  return dataFolder / "felohop" / "felohop.INI";
}

std::filesystem::path ScoreFilePathForProgram(const std::filesystem::path& exePath) {
  const std::filesystem::path folder = exePath.parent_path();
  const bool installed = InInstalledTreeForProgram(exePath);
  return ScoreFilePath(exePath, installed,
                       !installed && FolderTakesFiles(folder.empty() ? "." : folder),
                       UserDataFolder());
}

}  // namespace felohop
