// The game files' system part on Linux: the atomic replace (mkstemp beside
// the file, fsync, rename, then fsync of the folder so that the rename itself
// survives a power cut), the program's own path and the XDG data folder.
#include "platform/files/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/posix/xdg_data_home.h"

namespace felohop {
namespace {

[[noreturn]] void Fail(const char* what, int error) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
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
    fd_ = -1;
    return result;
  }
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
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text,
                           const std::function<void(TWriteStep)>& step) {
  auto reached = [&](TWriteStep s) {
    if (step) step(s);
  };
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  // The temporary file lives in the same folder so that the rename is atomic.
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) Fail("creating a temporary file", errno);
  TTempFile temp(fd, pattern);
  reached(TWriteStep::TempCreated);

  // The new file keeps the mode of the one it replaces when that one can be
  // read; a new file, or one the program could not read, gets 0644.
  struct stat info {};
  const bool readable = ::access(path.c_str(), R_OK) == 0 && ::stat(path.c_str(), &info) == 0;
  ::fchmod(fd, readable ? (info.st_mode & 07777) : 0644);

  const size_t half = text.size() / 2;
  if (!WriteAll(fd, text.data(), half)) Fail("writing", errno);
  reached(TWriteStep::HalfWritten);
  if (!WriteAll(fd, text.data() + half, text.size() - half)) Fail("writing", errno);
  reached(TWriteStep::Written);
  if (::fsync(fd) != 0) Fail("flushing", errno);
  reached(TWriteStep::Synced);
  if (temp.Close() != 0) Fail("closing", errno);
  reached(TWriteStep::Closed);
  if (::rename(pattern.c_str(), path.c_str()) != 0) Fail("renaming", errno);
  temp.Release();
  reached(TWriteStep::Renamed);

  // Makes the rename itself survive a power cut.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  reached(TWriteStep::FolderSynced);
}

bool IsTemporaryFileFor(const std::filesystem::path& path, std::string_view name) {
  // mkstemp's pattern above: "." + the file's name + "." + six letters or digits.
  const std::string prefix = "." + path.filename().string() + ".";
  if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  for (char c : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::filesystem::path ProgramPath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  std::filesystem::path given = argv0 ? argv0 : "felohop";
  std::filesystem::path absolute = std::filesystem::absolute(given, ec);
  return ec ? given : absolute;
}

bool FolderTakesFiles(const std::filesystem::path& folder) {
  return ::access(folder.c_str(), W_OK) == 0;
}

std::filesystem::path XdgDataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return xdgDataHome;
  return std::filesystem::path(home && home[0] ? home : ".") / ".local" / "share";
}

std::filesystem::path UserDataFolder() {
  return XdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace felohop
