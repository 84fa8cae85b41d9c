/*
 * Reads the best score from an INI text and replaces that file as a whole. A write puts the score
 * into the old text, fills a temporary file beside the target, syncs and closes it, then renames
 * it over the target, so that a reader finds either the old text or the new one. Step is called
 * after each stage, in that order. A failure up to the rename throws, and TTempFile then removes
 * what was left behind.
 */
#include "platform/files/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/files/ini_text.h"

namespace felohop {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what, int error) {
  throw std::runtime_error("Cannot write the best score to \"" + path.string() + "\": " + what +
                           ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless released.
class TTempFile {
 public:
  TTempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TTempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  int Fd() const { return fd_; }
  int Close() {
    int result = ::close(fd_);
    // Cleared even when close fails, so that the destructor cannot close a number that has since
    // been given to another file.
    fd_ = -1;
    return result;
  }
  // For use after the rename, when the temporary name no longer exists and the destructor has
  // nothing to unlink.
  void Release() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the data, so the loop goes on from the first byte not yet
    // written.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int32_t TIniScoreFile::ReadHiScore() {
  std::optional<std::string> text = ReadIniFile(path_);
  return text ? HiScoreFromText(*text) : 0;
}

void TIniScoreFile::WriteHiScore(int32_t score) {
  const std::optional<std::string> old = ReadIniFile(path_);
  const bool found = old.has_value();
  std::string text = TextWithHiScore(old.value_or(""), score);

  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  // The result is not checked here: if the folder is still missing, mkstemp fails and reports it.
  std::filesystem::create_directories(folder, ec);

  // The temporary file lives in the same folder so that the rename is atomic.
  std::string pattern = (folder / ("." + path_.filename().string() + ".XXXXXX")).string();
  // Replaces the X's in pattern itself, so from here on pattern is the real file name that the
  // rename needs.
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) Fail(path_, "creating a temporary file", errno);
  TTempFile temp(fd, pattern);
  Step(TWriteStep::TempCreated);

  struct stat info {};
  mode_t mode = found && ::stat(path_.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  // Two parts give Step a moment when the file is incomplete: 31 bytes are written as 15, then 16.
  size_t half = text.size() / 2;
  if (!WriteAll(fd, text.data(), half)) Fail(path_, "writing", errno);
  Step(TWriteStep::HalfWritten);
  if (!WriteAll(fd, text.data() + half, text.size() - half)) Fail(path_, "writing", errno);
  Step(TWriteStep::Written);
  if (::fsync(fd) != 0) Fail(path_, "flushing", errno);
  Step(TWriteStep::Synced);
  if (temp.Close() != 0) Fail(path_, "closing", errno);
  Step(TWriteStep::Closed);
  if (::rename(pattern.c_str(), path_.c_str()) != 0) Fail(path_, "renaming", errno);
  temp.Release();
  Step(TWriteStep::Renamed);

  // Makes the rename itself survive a power cut.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Failing to open the folder is no error, since the new score is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  Step(TWriteStep::FolderSynced);
}

std::filesystem::path ScoreFilePath(const std::filesystem::path& exePath, bool folderWritable,
                                    const char* xdgDataHome, const char* home) {
  // With a writable folder, /games/felohop gives /games/felohop.INI. Otherwise, with no absolute
  // xdgDataHome and a home of /home/u, the result is /home/u/.local/share/felohop/felohop.INI.
  if (folderWritable) {
    std::filesystem::path path = exePath;
    path.replace_extension(".INI");
    return path;
  }
  std::filesystem::path data;
  if (xdgDataHome && xdgDataHome[0] == '/')
    data = xdgDataHome;
  else
    data = std::filesystem::path(home && home[0] ? home : ".") / ".local" / "share";
  return data / "felohop" / "felohop.INI";
}

std::filesystem::path ScoreFilePathForProgram(const std::filesystem::path& exePath) {
  std::filesystem::path folder = exePath.parent_path();
  // A bare file name has an empty parent, which access would reject, so the current folder is
  // tested instead.
  bool writable = ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
  return ScoreFilePath(exePath, writable, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace felohop
