/*
 * Answers the installer's questions about the system and carries out its changes on Linux: files,
 * drives, registry, shortcuts and program starts. LinuxPlaces::FromEnvironment gathers the base
 * folders, and the constructor builds the path map and the registry store from them. A path from
 * the caller goes through Native before it reaches the filesystem, and an empty result ends the
 * call. Drive questions climb to the nearest existing folder and look that up in the mount table.
 * File and registry failures leave an errno in last_error_ through Failed, and FailureText puts it
 * into words.
 */
#include "installer/linux/linux_system.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "installer/core/text.h"
#include "installer/linux/codepage.h"
#include "installer/linux/desktop_entry.h"
#include "installer/linux/digest.h"
#include "installer/linux/file_ops.h"

// POSIX leaves it to the program to declare this; Launch hands it on to the program it starts.
extern char** environ;

namespace installer::linux_layer {

namespace fs = std::filesystem;

namespace {

// A value counts only when it is an absolute path. Unset, empty and relative values, such as
// HOME=foo, all give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : fallback;
}

// A file's permission bits for one the installer writes (less the umask).
constexpr mode_t kFileMode = 0666;

// Reads to the end of the stream rather than by size, as files under /proc report a size of 0. A
// file that cannot be opened gives an empty string.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folder that stands in for the Windows folder, below the data folder.
constexpr char kWindowsFolder[] = "setup-uninstall";
// The registry store's folder, below the configuration folder.
constexpr char kRegistryFolder[] = "setup-registry";

}  // namespace

LinuxPlaces LinuxPlaces::FromEnvironment() {
  LinuxPlaces places;
  // Without a home folder C: would be the filesystem's root; the programs
  // refuse to run then, and no place is derived from it.
  places.home = EnvOr("HOME", "");
  if (places.home.empty()) return places;
  places.data_home = EnvOr("XDG_DATA_HOME", places.home + "/.local/share");
  places.config_home = EnvOr("XDG_CONFIG_HOME", places.home + "/.config");
  std::error_code ec;
  // The link names the running program itself, however it was started. If it cannot be read,
  // own_path stays empty and nothing is thrown.
  places.own_path = fs::read_symlink("/proc/self/exe", ec).string();
  return places;
}

// The path map and the registry are built from places_, since the parameter has been moved from by
// then. Members are initialized in the order the class declares them, so places_ must be declared
// before both.
LinuxSystem::LinuxSystem(LinuxPlaces places, std::chrono::milliseconds registry_lock_wait)
    : places_(std::move(places)),
      paths_(places_.home, fs::path(places_.own_path).parent_path().string()),
      registry_(places_.config_home + "/" + kRegistryFolder, registry_lock_wait) {}

std::string LinuxSystem::OwnPath() const { return places_.own_path; }
std::string LinuxSystem::InstallerFileName() const { return "setup"; }
std::string LinuxSystem::UninstallerFileName() const { return "zeradiz2"; }

SourceLocation LinuxSystem::Source() const {
  SourceLocation source;
  source.root = fs::path(places_.own_path).parent_path().string();
  const auto mounts = Mounts();
  // The mount table lists real folders, so the source folder is resolved before it is looked up.
  // With no mount found, `network` keeps its default.
  if (const Mount* m = MountOf(mounts, ExistingAncestor(source.root))) {
    source.network = IsRemoteFsType(m->fs_type);
  }
  return source;
}

std::string LinuxSystem::WindowsDirectory() const {
  return places_.data_home + "/" + kWindowsFolder;
}

std::string LinuxSystem::WindowsDrive() const { return "C"; }
int LinuxSystem::KeyboardSubtype() const { return 0; }

int LinuxSystem::DirectXVersion() const {
  // The Linux game draws with the display library it is built against, which
  // is there whenever the game is: no DirectX is ever needed.
  return INT_MAX;
}

// Starts the program with its own path as the only argument and does not wait for it. `native` has
// to outlive the call, because argv points into it.
bool LinuxSystem::Launch(const std::string& path) {
  const std::string native = Native(path);
  if (native.empty()) return false;
  pid_t pid;
  char* argv[] = {const_cast<char*>(native.c_str()), nullptr};
  return posix_spawn(&pid, native.c_str(), nullptr, nullptr, argv, environ) == 0;
}

std::string LinuxSystem::DisplayPath(const std::string& path) const {
  const std::string native = Native(path);
  return native.empty() ? path : native;
}

// Judges the spelling alone, without asking the filesystem: "/opt/x" or a path with a drive
// passes, a bare name like "games" does not.
bool LinuxSystem::IsFolderName(const std::string& path) const {
  return (!path.empty() && path[0] == '/') || PathMap::HasDrive(path);
}

// True for "/", for the folder that stands for C: and for any mount point. The cheap comparisons
// of text come first, then those that have to ask the filesystem.
bool LinuxSystem::IsDriveRoot(const std::string& path) const {
  // Normalizing first lets spellings such as "/home/u/../u" and "/home/u" compare equal.
  const std::string native =
      WithoutTrailingSlash(fs::path(Native(path)).lexically_normal().string());
  if (native.empty()) return false;
  const std::string home = WithoutTrailingSlash(paths_.DriveFolder('C'));
  if (native == "/" || native == home) return true;
  std::error_code ec;
  // The home folder reached through a link is the home folder too.
  if (fs::exists(native, ec) && fs::equivalent(native, home, ec)) return true;
  // Mount points are listed by real path, so a link to one is found only through its canonical
  // form. canonical needs an existing path; any other is compared as it is spelled.
  const std::string real = fs::exists(native, ec) ? fs::canonical(native, ec).string() : native;
  for (const Mount& m : Mounts()) {
    if (m.mount_point == native || m.mount_point == real) return true;
  }
  return false;
}

// Finds where a folder yet to be made would lie: for "/a/b/c" with only "/a" there, the result is
// "/a" with its links resolved. The climb ends at the root, which is its own parent, or at a
// relative path with no parent left. If resolving fails, the unresolved path is returned.
std::string LinuxSystem::ExistingAncestor(const std::string& native) const {
  fs::path p(native.empty() ? "/" : native);
  std::error_code ec;
  while (!fs::exists(p, ec) && p.has_parent_path() && p != p.parent_path()) p = p.parent_path();
  const fs::path real = fs::canonical(p, ec);
  return ec ? p.string() : real.string();
}

// The table is read anew on each call, so a disk mounted while the installer runs is seen.
std::vector<Mount> LinuxSystem::Mounts() const {
  return ParseMountInfo(ReadWholeFile(places_.mountinfo));
}

DriveType LinuxSystem::GetDriveType(const std::string& path) const {
  const std::string native = Native(path);
  if (native.empty() || native[0] != '/') return DriveType::kNoRootDir;
  const auto mounts = Mounts();
  // The chosen folder may not exist yet, so its nearest existing ancestor stands in for it, both
  // in the table and for statfs below.
  const std::string existing = ExistingAncestor(native);
  const Mount* m = MountOf(mounts, existing);
  if (m != nullptr) return ClassifyMount(*m, places_.sys_root);
  // Not in the table: ask the filesystem itself. A folder whose kind stays
  // unknown is taken for a fixed disk rather than refused.
  struct statfs info;
  if (statfs(existing.c_str(), &info) != 0) return DriveType::kFixed;
  return ClassifyFsMagic(static_cast<unsigned long>(info.f_type));
}

std::optional<std::uint64_t> LinuxSystem::DriveFreeBytes(const std::string& path) const {
  const std::string native = Native(path);
  if (native.empty()) return std::nullopt;
  struct statvfs info;
  if (statvfs(ExistingAncestor(native).c_str(), &info) != 0) return std::nullopt;
  // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
  // of f_frsize. It is widened before the multiplication: 2,000,000 blocks of 4096 bytes are
  // 8,192,000,000 bytes, more than 32 bits hold.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::string LinuxSystem::ShortPath(const std::string& path) const {
  // Linux has no short names: an existing path is its own short form.
  const std::string native = Native(path);
  std::error_code ec;
  return !native.empty() && fs::exists(native, ec) ? native : std::string();
}

bool LinuxSystem::FileExists(const std::string& path) const {
  const std::string native = Native(path);
  // With an error_code these queries do not throw; a path that cannot be examined counts as not
  // there.
  std::error_code ec;
  return !native.empty() && fs::is_regular_file(native, ec);
}

bool LinuxSystem::DirectoryExists(const std::string& path) const {
  const std::string native = Native(path);
  std::error_code ec;
  return !native.empty() && fs::is_directory(native, ec);
}

bool LinuxSystem::IsLink(const std::string& path) const {
  const std::string native = Native(path);
  struct stat st;
  // lstat looks at the link itself, where stat would follow it and report its target. A link whose
  // target is gone therefore still counts as a link.
  return !native.empty() && ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool LinuxSystem::ForceDirectories(const std::string& path) {
  const std::string native = Native(path);
  if (native.empty()) return Failed(0);
  std::error_code ec;
  fs::create_directories(native, ec);
  // The errno is saved here because is_directory reuses `ec`. Whether the folder is there in the
  // end decides the result, so one that already existed is a success.
  const int error = ec.value();
  return fs::is_directory(native, ec) || Failed(error);
}

// Splits the pattern at its last separator of either kind: "C:\data\*.txt" searches the folder
// "C:\data\" with the mask "*.txt". Without a separator the current folder is searched. A folder
// that is missing or has no native path gives an empty list.
std::vector<FoundFile> LinuxSystem::FindFiles(const std::string& pattern) const {
  const std::size_t sep = pattern.find_last_of("\\/");
  std::string folder = sep == std::string::npos ? "." : Native(pattern.substr(0, sep + 1));
  std::string mask = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  if (folder.empty()) return {};
  // As on Windows, "*.*" also matches names without a dot, and only "*" and
  // "?" are wildcards: "[" is taken for itself.
  if (mask == "*.*") mask = "*";
  std::string pattern_text;
  for (char c : mask) {
    // A backslash makes fnmatch take the next character literally, so "a[1].txt" is matched as
    // "a\[1].txt" and finds the file of just that name.
    if (c == '[' || c == '\\') pattern_text += '\\';
    pattern_text += c;
  }
  std::vector<FoundFile> found;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return found;
  // directory_iterator leaves these two out, while a Windows search returns them, so they are
  // added by hand and must match the mask like the others.
  std::vector<std::string> names = {".", ".."};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  for (const std::string& name : names) {
    // Letter case is ignored, as in Windows file names: "*.TXT" finds "a.txt". Without FNM_PERIOD
    // a "*" also matches names that start with a dot.
    if (fnmatch(pattern_text.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat st;
    // stat follows links, so a link is reported as what it points to, and one whose target is gone
    // is skipped.
    if (::stat((folder + "/" + name).c_str(), &st) != 0) continue;
    FoundFile f;
    f.name = name;
    f.directory = S_ISDIR(st.st_mode);
    f.size = f.directory ? 0 : static_cast<std::uint64_t>(st.st_size);
    f.hidden = name[0] == '.' && name != "." && name != "..";
    // Sockets, devices and pipes are not files to copy or to count.
    f.system = !f.directory && !S_ISREG(st.st_mode);
    // Only the owner's write bit is looked at, not whether this user could really write.
    f.read_only = (st.st_mode & S_IWUSR) == 0;
    found.push_back(std::move(f));
  }
  // Directory order on Linux is arbitrary; files are taken in name order.
  std::sort(found.begin() + 0, found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

bool LinuxSystem::CopyFile(const std::string& from, const std::string& to) {
  const std::string source = Native(from);
  const std::string target = Native(to);
  if (source.empty() || target.empty()) return Failed(0);
  std::error_code ec;
  // A missing source gives the errno of the query. One that exists but is no regular file, such as
  // a folder, sets no error and is reported as ENOENT.
  if (!fs::is_regular_file(source, ec)) return Failed(ec ? ec.value() : ENOENT);
  // A file copied onto itself (installing into the disc's own folder) is
  // refused before the target, which is the source, would be removed.
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return Failed(0);
  // A read-only file of that name is replaced, not written into.
  if (fs::is_regular_file(target, ec)) fs::remove(target, ec);
  // overwrite_existing still matters after the removal above: if the old file could not be
  // removed, the copy tries to write over it.
  if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec)) {
    return Failed(ec.value());
  }
  // Files from a disc are read-only; the copy is the user's to change.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                  ec);
  return !ec || Failed(ec.value());
}

bool LinuxSystem::CopyFileAtomically(const std::string& from, const std::string& to) {
  const std::string source = Native(from);
  const std::string target = Native(to);
  if (source.empty() || target.empty()) return Failed(0);
  const int error = CopyAtomically(source, target);
  return error == 0 || Failed(error);
}

// Shared by the two deletions below; `folder` chooses between deleting a file and an empty folder.
// Only kFailed records an error: outcomes such as kNotEmpty or kAlreadyGone are answers for the
// caller and leave last_error_ as it was.
Removal LinuxSystem::Unlink(const std::string& top, const std::string& path, bool folder) {
  const std::string native_top = Native(top);
  const std::string native = Native(path);
  if (native_top.empty() || native.empty()) {
    Failed(0);
    return Removal::kFailed;
  }
  const Unlinked result = UnlinkBelow(native_top, native, folder);
  if (result.removal == Removal::kFailed) Failed(result.error);
  return result.removal;
}

Removal LinuxSystem::DeleteFileBelow(const std::string& top, const std::string& path) {
  return Unlink(top, path, /*folder=*/false);
}

Removal LinuxSystem::RemoveDirectoryBelow(const std::string& top, const std::string& path) {
  return Unlink(top, path, /*folder=*/true);
}

std::optional<std::string> LinuxSystem::ReadFile(const std::string& path) const {
  const std::string native = Native(path);
  std::error_code ec;
  // Anything but a regular file is turned away before opening, since opening a pipe could block.
  // An empty file gives an empty string, which differs from nullopt.
  if (native.empty() || !fs::is_regular_file(native, ec)) return std::nullopt;
  std::ifstream in(native, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes straight into the file, emptying it first, so a failure midway leaves it short.
// WriteFileAtomically keeps the old content in that case.
bool LinuxSystem::WriteFile(const std::string& path, const std::string& bytes) {
  const std::string native = Native(path);
  if (native.empty()) return Failed(0);
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) return Failed(errno);
  std::size_t done = 0;
  // write may take fewer bytes than asked: after 4096 of 10000 the next round offers the remaining
  // 5904. A call broken off by a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // errno is saved before close, which may overwrite it. A write that takes nothing sets no
      // errno, so EIO stands in and the loop cannot spin forever.
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      return Failed(error);
    }
    done += static_cast<std::size_t>(n);
  }
  // close can be the first call to report a failed write, so its result counts too.
  return ::close(fd) == 0 || Failed(errno);
}

bool LinuxSystem::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string native = Native(path);
  if (native.empty()) return Failed(0);
  const int error = WriteAtomically(native, bytes, kFileMode);
  return error == 0 || Failed(error);
}

// Returns false so that callers can write `ok || Failed(error)`. An error of 0 means there is no
// system reason to show, and FailureText is then empty. Success does not clear last_error_, so the
// text is meaningful only right after a failure.
bool LinuxSystem::Failed(int error) const {
  last_error_ = error;
  return false;
}

std::string LinuxSystem::FailureText() const { return ErrorText(last_error_); }

std::optional<std::string> LinuxSystem::AnsiToUtf8(const std::string& bytes) const {
  return Cp932ToUtf8(bytes);
}

std::optional<std::string> LinuxSystem::Utf8ToAnsi(const std::string& text) const {
  return Utf8ToCp932(text);
}

std::string LinuxSystem::Sha256(const std::string& bytes) const { return Sha256Hex(bytes); }

bool LinuxSystem::RegKeyExists(RegRoot root, const std::string& key) const {
  return registry_.Find(root, key).has_value();
}

std::optional<std::string> LinuxSystem::RegGetString(RegRoot root, const std::string& key,
                                                     const std::string& name) const {
  const auto found = registry_.Find(root, key);
  if (!found) return std::nullopt;
  for (const RegKey::Value& value : found->values) {
    // The first value whose name matches decides. A number under that name gives nullopt and is
    // not turned into text.
    if (SameText(value.name, name)) {
      if (value.dword) return std::nullopt;
      return value.text;
    }
  }
  return std::nullopt;
}

bool LinuxSystem::RegCreateKey(RegRoot root, const std::string& key) {
  // The store keeps its own errno; copying it here lets FailureText explain registry failures as
  // well.
  return registry_.CreateKey(root, key) || Failed(registry_.last_error());
}

bool LinuxSystem::RegSetString(RegRoot root, const std::string& key, const std::string& name,
                               const std::string& value) {
  return registry_.SetString(root, key, name, value) || Failed(registry_.last_error());
}

bool LinuxSystem::RegSetDword(RegRoot root, const std::string& key, const std::string& name,
                              std::uint32_t value) {
  return registry_.SetDword(root, key, name, value) || Failed(registry_.last_error());
}

Removal LinuxSystem::RegDeleteTree(RegRoot root, const std::string& key) {
  // A key that stands for a whole root is refused before the store is touched, as deleting it
  // would take everything below that root.
  if (NamesWholeRoot(key)) {
    Failed(EINVAL);
    return Removal::kFailed;
  }
  if (registry_.DeleteTree(root, key)) return Removal::kRemoved;
  // A store that is open after the call was read: the key was not in it.
  if (registry_.is_open()) return Removal::kAlreadyGone;
  Failed(registry_.last_error());
  return Removal::kFailed;
}

bool LinuxSystem::RegFlush() { return registry_.Flush() || Failed(registry_.last_error()); }

std::string LinuxSystem::GetSpecialFolder(SpecialFolder folder) const {
  switch (folder) {
    case SpecialFolder::kPrograms:
      return places_.data_home + "/applications";
  }
  // Reached only for a value the switch does not name; the empty string means there is no such
  // folder.
  return {};
}

// `name` becomes only the file's name, while `description` is the name the desktop shows.
// WriteFile passes the finished path through Native again, so Native has to leave an absolute
// native path unchanged.
bool LinuxSystem::CreateShortcut(const std::string& folder, const std::string& name,
                                 const std::string& target, const std::string& working_dir,
                                 const std::string& description) {
  const std::string native_folder = Native(folder);
  const std::string program = Native(target);
  const std::string work = Native(working_dir);
  if (native_folder.empty() || program.empty() || work.empty()) return false;
  return WriteFile(native_folder + "/" + name + ".desktop",
                   DesktopEntryText(description, program, work));
}

void LinuxSystem::BroadcastSettingChange() {
  // Desktops watch the applications folder themselves; nothing to tell them.
}

// Must stay the same path as the one the constructor gives registry_, or callers would be pointed
// to a folder the store does not use.
std::string LinuxSystem::RegistryFolder() const {
  return places_.config_home + "/" + kRegistryFolder;
}

}  // namespace installer::linux_layer
