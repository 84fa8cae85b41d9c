#include "installer/linux/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "installer/core/messages.h"
#include "installer/core/text.h"

namespace installer::linux_layer {
namespace {

// Closes a file descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes it and holds `fd` instead.
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes it now; the errno of a failed close, else 0.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Makes a rename in the folder of `path` lasting. A failure here undoes
// nothing that was written, so it is not reported.
void SyncFolder(const std::string& path) {
  const std::string folder = ExtractFileDir(path);
  const Fd fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// Makes the temporary file beside `path` anew, never through a link.
int OpenTemporary(const std::string& path, mode_t mode, int& fd) {
  const std::string temp = path + kTemporarySuffix;
  ::unlink(temp.c_str());  // a stale one of a stopped run; usually there is none
  fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  return fd < 0 ? errno : 0;
}

// Flushes and closes the written temporary file and renames it over `path`;
// on any failure the temporary file goes and `path` stays as it was.
int Commit(Fd& out, int error, const std::string& path) {
  const std::string temp = path + kTemporarySuffix;
  if (error == 0 && ::fsync(out.get()) != 0) error = errno;
  const int closed = out.Close();
  if (error == 0) error = closed;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  SyncFolder(path);
  return 0;
}

// Copies what is left of `in` to `out`; the number of bytes copied in `copied`.
int CopyBytes(int in, int out, off_t& copied) {
  std::vector<char> buffer(std::size_t{1} << 20);
  copied = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const int error = WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) return error;
    copied += n;
  }
}

Removal RemovalOf(int error, bool folder) {
  switch (error) {
    case 0:
      return Removal::kRemoved;
    case ENOENT:
      return Removal::kAlreadyGone;
    case ENOTEMPTY:
    case EEXIST:
      return folder ? Removal::kNotEmpty : Removal::kFailed;
    case EISDIR:
      // The record names a file where a folder is: there is no such file to delete.
      return Removal::kAlreadyGone;
    case ENOTDIR:
      // rmdir of something that is no folder: a link, as the check before it found.
      return folder ? Removal::kThroughLink : Removal::kFailed;
    default:
      return Removal::kFailed;
  }
}

}  // namespace

int WriteAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
  int fd = -1;
  if (const int error = OpenTemporary(path, mode, fd)) return error;
  Fd out(fd);
  return Commit(out, WriteAll(out.get(), bytes.data(), bytes.size()), path);
}

int CopyAtomically(const std::string& from, const std::string& to) {
  const Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return errno;
  struct stat source;
  if (::fstat(in.get(), &source) != 0) return errno;
  if (!S_ISREG(source.st_mode)) return EINVAL;
  int fd = -1;
  const mode_t mode = (source.st_mode & 07777) | S_IRUSR | S_IWUSR;
  if (const int error = OpenTemporary(to, mode, fd)) return error;
  Fd out(fd);
  off_t copied = 0;
  int error = CopyBytes(in.get(), out.get(), copied);
  // A source that changed while it was read would leave a copy that is not it.
  if (error == 0 && copied != source.st_size) error = EIO;
  return Commit(out, error, to);
}

Unlinked UnlinkBelow(const std::string& top, const std::string& path, bool folder) {
  const PathParts t = SplitPath(top);
  const PathParts p = SplitPath(path);
  if (t.top != p.top || p.parts.size() <= t.parts.size() ||
      !std::equal(t.parts.begin(), t.parts.end(), p.parts.begin())) {
    return {Removal::kFailed, EINVAL};
  }
  Fd dir(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) return {RemovalOf(errno, folder), errno};
  for (std::size_t k = t.parts.size(); k + 1 < p.parts.size(); ++k) {
    const int next =
        ::openat(dir.get(), p.parts[k].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      const int error = errno;
      if (error == ENOENT) return {Removal::kAlreadyGone, error};
      if (error != ENOTDIR && error != ELOOP) return {Removal::kFailed, error};
      // A link gives ENOTDIR (or ELOOP) here; so does a file where the
      // folder was, which has nothing below it.
      struct stat st;
      const bool link = ::fstatat(dir.get(), p.parts[k].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISLNK(st.st_mode);
      return {link ? Removal::kThroughLink : Removal::kAlreadyGone, error};
    }
    dir.Reset(next);
  }
  const char* last = p.parts.back().c_str();
  struct stat st;
  if (folder && ::fstatat(dir.get(), last, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    return {Removal::kThroughLink, 0};
  }
  if (::unlinkat(dir.get(), last, folder ? AT_REMOVEDIR : 0) == 0) return {Removal::kRemoved, 0};
  const int error = errno;
  return {RemovalOf(error, folder), error};
}

std::string ErrorText(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
      return messages::kDiskFull;
    case EACCES:
    case EPERM:
      return messages::kAccessDenied;
    case EROFS:
      return messages::kReadOnlyDisk;
    case EWOULDBLOCK:
      return messages::kInUse;
    default:
      return std::strerror(error);
  }
}

}  // namespace installer::linux_layer
