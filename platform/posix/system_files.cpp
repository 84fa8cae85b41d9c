// The game files' system part on Linux: the atomic replace's temporary file
// (mkstemp beside the file, fsync, rename, then fsync of the folder so that
// the rename itself survives a power cut), the program's own path and the
// XDG data folder.
#include "platform/files/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/posix/xdg_data_home.h"

namespace felohop {
namespace {

[[noreturn]] void Fail(const char* what, int error) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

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

// A file made by mkstemp as ".NAME.XXXXXX" beside NAME, so that the rename
// is atomic and the file is hidden while it is written.
class TTempFile : public ITempFile {
 public:
  TTempFile(int fd, std::string path, std::filesystem::path folder)
      : fd_(fd), path_(std::move(path)), folder_(std::move(folder)) {}
  ~TTempFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  void Write(std::string_view data) override {
    if (!WriteAll(fd_, data.data(), data.size())) Fail("writing", errno);
  }
  void Flush() override {
    if (::fsync(fd_) != 0) Fail("flushing", errno);
  }
  void Close() override {
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) Fail("closing", errno);
  }
  void MoveOver(const std::filesystem::path& target) override {
    if (::rename(path_.c_str(), target.c_str()) != 0) Fail("renaming", errno);
    path_.clear();
  }
  // Makes the rename itself survive a power cut.
  void SyncFolder() override {
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }

 private:
  int fd_;
  std::string path_;  // empty once moved
  std::filesystem::path folder_;
};

}  // namespace

std::unique_ptr<ITempFile> CreateTempFileFor(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) Fail("creating a temporary file", errno);
  auto temp = std::make_unique<TTempFile>(fd, pattern, folder);
  // The new file keeps the mode of the one it replaces when that one can be
  // read; a new file, or one the program could not read, gets 0644.
  struct stat info {};
  const bool readable = ::access(target.c_str(), R_OK) == 0 && ::stat(target.c_str(), &info) == 0;
  ::fchmod(fd, readable ? (info.st_mode & 07777) : 0644);
  return temp;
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
