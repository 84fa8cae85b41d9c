/*
 * Carries out the installer's file, drive, registry and shell operations through Win32 calls.
 * Paths arrive as UTF-8 and go through Native, which resolves a path with no drive against the
 * place Own reports; results go back through Narrow. Failed file writes, copies and deletions
 * leave their system error in `last_error_`, which FailureText later turns into a message, so it
 * has to be asked before another operation overwrites the value. The atomic writers build a
 * temporary file beside the target and let CommitTemporary rename it into place. Registry setters
 * open an existing key, so RegCreateKey has to come first.
 */
#include "installer/win32/system/win32_system.h"

// windows_api.h first: the shell and COM headers below need <windows.h>.
#include "installer/win32/system/windows_api.h"
// clang-format off
#include <bcrypt.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
// clang-format on

#include <cwctype>

#include "installer/core/messages.h"
#include "installer/win32/system/deletion.h"
#include "installer/win32/system/directx_version.h"
#include "installer/win32/system/file_handle.h"
#include "installer/win32/system/wide.h"

namespace installer::win32 {

namespace {

// The buffers the installer has always used for the Windows folder and short
// paths: a longer answer counts as none.
constexpr DWORD kPathBuffer = 255;

// Any root other than kLocalMachine maps to the current user's hive, so a new RegRoot value would
// land there silently until a case is added here.
HKEY RootKey(RegRoot root) {
  return root == RegRoot::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Plain ASCII ranges rather than iswalpha, whose answer depends on the locale and takes in letters
// that cannot name a drive.
bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// "X:\" for a path that begins with a drive letter; empty otherwise.
std::wstring DriveRootOf(const std::wstring& p) {
  // "C:\Game\x" and a bare "C:" both give "C:\", while "\\srv\cd" gives an empty string, which
  // DriveFreeBytes takes as the sign to use the whole path.
  if (p.size() >= 2 && IsLetter(p[0]) && p[1] == L':') return p.substr(0, 2) + L"\\";
  return {};
}

// Closes a registry key when it goes out of scope.
class KeyHandle {
 public:
  KeyHandle() = default;
  // A copy would close the same key a second time, so the handle can be neither copied nor
  // assigned.
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  ~KeyHandle() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  // For the open and create calls to fill in. Use it once per object: a second call would
  // overwrite the first key without closing it.
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// Releases a COM interface when it goes out of scope.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  // A copy would release the interface twice without having added a reference.
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  // Hands the raw pointer to a COM call that stores an interface already counted for the caller;
  // the destructor gives that one reference back. As with KeyHandle, fill it only once.
  T** out() { return &p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

// Opens the key when it is already there and creates it otherwise, missing parents included; both
// count as success. The registry call returns its status directly, so GetLastError has no part in
// it.
bool CreateKey(RegRoot root, const std::wstring& key, KeyHandle& handle) {
  return RegCreateKeyExW(RootKey(root), key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_ALL_ACCESS, nullptr, handle.out(), nullptr) == ERROR_SUCCESS;
}

}  // namespace

Win32System::Win32System(std::wstring own_path) : own_path_(std::move(own_path)) {}

// The path given to the constructor wins; otherwise the system is asked. Empty means that the
// system gave no answer, and callers have to allow for it.
std::wstring Win32System::Own() const {
  if (!own_path_.empty()) return own_path_;
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    // A path that does not fit is cut and its length reported as the full buffer size, so only a
    // smaller count proves that the answer is whole. The buffer doubles until then: 260, 520, 1040
    // characters.
    if (n < buffer.size()) return buffer.substr(0, n);
    buffer.resize(buffer.size() * 2);
  }
}

// Finds the root that NativePath puts before a path beginning with a single separator. Run from
// "Q:\setup.exe" the root is "Q:"; run from "\\srv\cd\setup.exe" it is "\\srv\cd". In any other
// case the root stays empty.
std::wstring Win32System::Native(const std::string& path) const {
  const std::wstring own = Own();
  std::wstring root;
  if (own.size() >= 2 && own[1] == L':') {
    root = own.substr(0, 2);
  } else if (own.rfind(L"\\\\", 0) == 0) {
    // Source works from Own alone. It must not call Native in turn, or the two would call each
    // other without end.
    root = Widen(Source().root);
  }
  return NativePath(path, root);
}

std::string Win32System::OwnPath() const { return Narrow(Own()); }
std::string Win32System::InstallerFileName() const { return "setup.exe"; }
std::string Win32System::UninstallerFileName() const { return "zeradiz2.exe"; }

// The form of `root` depends on the place: a share gives "\\server\share", a drive gives its
// letter alone, "D" without the colon. An unknown program path leaves the default SourceLocation.
SourceLocation Win32System::Source() const {
  const std::wstring own = Own();
  SourceLocation source;
  if (own.empty()) return source;
  if (own[0] == L'\\') {
    // "\\server\share\..." : the root runs up to the second "\" met from
    // the third character on, "\\server\share".
    std::size_t end = own.find(L'\\', 2);
    // For "\\srv\cd\setup.exe" the first search stops at index 5 and this one at 8, which leaves
    // "\\srv\cd". With no further separator `end` is npos and the whole path is the root.
    if (end != std::wstring::npos) end = own.find(L'\\', end + 1);
    source.root = Narrow(own.substr(0, end));
    source.network = true;
    return source;
  }
  source.root = Narrow(own.substr(0, 1));
  // The first three characters, "D:\", are the root form that GetDriveTypeW expects. A mapped
  // network drive counts as network too, though its path starts with a letter.
  source.network = GetDriveTypeW(own.substr(0, 3).c_str()) == DRIVE_REMOTE;
  return source;
}

std::string Win32System::WindowsDirectory() const {
  wchar_t buffer[kPathBuffer];
  const UINT n = GetWindowsDirectoryW(buffer, kPathBuffer);
  // When the buffer is too small the call returns the size it needs and not a length, so this test
  // must come before `n` is used to read the buffer.
  if (n == 0 || n >= kPathBuffer) return {};
  return Narrow(std::wstring(buffer, n));
}

std::string Win32System::WindowsDrive() const {
  const std::string folder = WindowsDirectory();
  return folder.empty() ? std::string() : folder.substr(0, 1);
}

int Win32System::KeyboardSubtype() const { return GetKeyboardType(1); }

int Win32System::DirectXVersion() const { return SystemDirectXVersion(); }

bool Win32System::Launch(const std::string& path) {
  const HINSTANCE result = ShellExecuteW(static_cast<HWND>(owner_), L"open", Native(path).c_str(),
                                         nullptr, nullptr, SW_SHOWNORMAL);
  // The returned HINSTANCE is no real handle but a status number: values up to 32 are error codes,
  // larger ones mean success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::string Win32System::DisplayPath(const std::string& path) const { return Narrow(Native(path)); }

bool Win32System::IsFolderName(const std::string& path) const {
  // Looks only for a colon in second place: "C:" and "C:\Game" pass, while "\Game" and "\\srv\cd"
  // do not. The first character is not checked.
  return path.size() >= 2 && path[1] == ':';
}

bool Win32System::IsDriveRoot(const std::string& path) const {
  // The second to eleventh characters are exactly ":\": "D:\" and nothing more.
  return path.size() == 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

DriveType Win32System::GetDriveType(const std::string& path) const {
  // "D:\Game\Data" is cut to "D:\", since the drive type is asked of a root and not of a folder
  // inside it.
  std::wstring root = Native(path).substr(0, 3);
  switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_NO_ROOT_DIR:
      return DriveType::kNoRootDir;
    case DRIVE_REMOVABLE:
      return DriveType::kRemovable;
    case DRIVE_FIXED:
      return DriveType::kFixed;
    case DRIVE_REMOTE:
      return DriveType::kRemote;
    case DRIVE_CDROM:
      return DriveType::kCdRom;
    case DRIVE_RAMDISK:
      return DriveType::kRamDisk;
    default:
      return DriveType::kUnknown;
  }
}

// Asks the drive's root and not the folder, because the folder to be installed into may not exist
// yet. A path without a drive letter is passed whole.
std::optional<std::uint64_t> Win32System::DriveFreeBytes(const std::string& path) const {
  const std::wstring native = Native(path);
  std::wstring root = DriveRootOf(native);
  if (root.empty()) root = native;
  ULARGE_INTEGER free_to_caller;
  // The first result is the space open to the calling user, which disk quotas can make smaller
  // than the free space of the whole volume.
  if (!GetDiskFreeSpaceExW(root.c_str(), &free_to_caller, nullptr, nullptr)) return std::nullopt;
  return free_to_caller.QuadPart;
}

std::string Win32System::ShortPath(const std::string& path) const {
  wchar_t buffer[kPathBuffer];
  const DWORD n = GetShortPathNameW(Native(path).c_str(), buffer, kPathBuffer);
  // Zero is a failure, for instance a path that does not exist; a count of 255 or more means that
  // the buffer was too small. Both give an empty string.
  if (n == 0 || n >= kPathBuffer) return {};
  return Narrow(std::wstring(buffer, n));
}

bool Win32System::FileExists(const std::string& path) const {
  const DWORD a = GetFileAttributesW(Native(path).c_str());
  // The invalid value has every bit set, so it must be ruled out before a flag is tested;
  // otherwise a missing path would look like a folder, a link and everything else at once.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32System::DirectoryExists(const std::string& path) const {
  const DWORD a = GetFileAttributesW(Native(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32System::IsLink(const std::string& path) const {
  const DWORD a = GetFileAttributesW(Native(path).c_str());
  // The attributes are those of the link itself and not of its target, so a link to a folder
  // satisfies DirectoryExists as well. Code that walks a tree has to ask IsLink to tell the two
  // apart.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Works from the deepest folder upwards. For "C:\A\B\" the trailing separator goes, the parent
// "C:\A" is made by a recursive call, whose own parent "C:" is a top and is left alone, and then
// "C:\A\B" is created. A folder already there is success; a file of that name is failure.
bool Win32System::ForceDirectories(const std::string& path) {
  std::wstring p = Native(path);
  while (p.size() > 3 && p.back() == L'\\') p.pop_back();
  if (p.empty()) return false;
  const DWORD a = GetFileAttributesW(p.c_str());
  if (a != INVALID_FILE_ATTRIBUTES) return (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::size_t sep = p.rfind(L'\\');
  // Make the parent first, unless it is a drive's or a share's top.
  if (sep != std::wstring::npos && sep > 0) {
    const std::wstring parent = p.substr(0, sep);
    // "C:" and "\\srv" cannot be created, so the climb ends there. For "\\srv\cd" the parent is
    // "\\srv", which has no separator from the third character on.
    const bool top = (parent.size() == 2 && parent[1] == L':') ||
                     (parent.rfind(L"\\\\", 0) == 0 && parent.find(L'\\', 2) == std::wstring::npos);
    if (!top && !ForceDirectories(Narrow(parent))) return false;
  }
  if (CreateDirectoryW(p.c_str(), nullptr)) return true;
  // The folder may have appeared between the attribute check and the creation, and that serves the
  // caller just as well.
  return DirectoryExists(Narrow(p));
}

// Hidden and system entries are listed with the rest and only flagged, and a pattern such as "*"
// also yields "." and "..", so a caller that descends into folders must skip those two. No match
// and a failed search both give an empty list.
std::vector<FoundFile> Win32System::FindFiles(const std::string& pattern) const {
  std::vector<FoundFile> found;
  WIN32_FIND_DATAW data;
  const HANDLE search = FindFirstFileW(Native(pattern).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    FoundFile f;
    f.name = Narrow(data.cFileName);
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 make 4294967301 bytes.
    f.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    f.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    f.hidden = (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    f.system = (data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
    f.read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    found.push_back(std::move(f));
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

bool Win32System::CopyFile(const std::string& from, const std::string& to) {
  const std::wstring target = Native(to);
  // FALSE lets the copy replace an existing target.
  if (!CopyFileW(Native(from).c_str(), target.c_str(), FALSE)) return Failed();
  // A CD-ROM's files are read-only; the copy keeps the archive flag alone.
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_ARCHIVE);
  return true;
}

bool Win32System::CommitTemporary(const std::wstring& temp, const std::wstring& to) {
  // The temporary file lies in the target's own folder, so this is a rename within one volume, and
  // readers find either the old file or the complete new one. Without the replace flag an existing
  // target would make it fail.
  if (MoveFileExW(temp.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  // Takes the error of the rename before DeleteFileW can overwrite it.
  Failed();
  DeleteFileW(temp.c_str());
  return false;
}

bool Win32System::CopyFileAtomically(const std::string& from, const std::string& to) {
  const std::wstring source = Native(from);
  const std::wstring target = Native(to);
  const std::wstring temp = target + Widen(kTemporarySuffix);
  // DeleteFileW refuses a read-only file, so the attribute is cleared first. Both calls fail
  // harmlessly when no old temporary file is there, hence the ignored results.
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(temp.c_str());  // a stale one of a stopped run
  if (!CopyFileW(source.c_str(), temp.c_str(), FALSE)) return Failed();
  // CopyFileW carries the source's attributes over, and a read-only flag from a CD-ROM would
  // otherwise pass to the target and hinder later replacement or removal.
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_ARCHIVE);
  WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
  // The copy must hold every byte of the program it stands for.
  if (!GetFileAttributesExW(source.c_str(), GetFileExInfoStandard, &a) ||
      !GetFileAttributesExW(temp.c_str(), GetFileExInfoStandard, &b) ||
      a.nFileSizeLow != b.nFileSizeLow || a.nFileSizeHigh != b.nFileSizeHigh) {
    Failed();
    DeleteFileW(temp.c_str());
    return false;
  }
  return CommitTemporary(temp, target);
}

Removal Win32System::Delete(const std::string& top, const std::string& path, bool folder) {
  const Deleted deleted = DeleteBelow(Native(top), Native(path), folder);
  // Only a real failure is noted; a file that was already gone leaves the earlier error as it was.
  if (deleted.removal == Removal::kFailed) last_error_ = deleted.error;
  return deleted.removal;
}

Removal Win32System::DeleteFileBelow(const std::string& top, const std::string& path) {
  return Delete(top, path, /*folder=*/false);
}

Removal Win32System::RemoveDirectoryBelow(const std::string& top, const std::string& path) {
  return Delete(top, path, /*folder=*/true);
}

// Gives nullopt when the file cannot be opened, is larger than 1 GiB or fails while being read. An
// empty file is an empty string, so callers can tell the two apart.
std::optional<std::string> Win32System::ReadFile(const std::string& path) const {
  FileHandle file(CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return std::nullopt;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (1LL << 30)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    // The leading "::" picks the Windows function; without it the name would mean this class's own
    // ReadFile.
    if (!::ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    done += got;
  }
  // If the file became shorter after its size was taken, the loop ends early and the unread zero
  // bytes are cut off here.
  bytes.resize(done);
  return bytes;
}

namespace {

// Writes every byte to an open file; false on failure (GetLastError says why).
bool WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!::WriteFile(file, bytes.data() + done, want, &put, nullptr)) return false;
    if (put == 0) {
      // A call that succeeds without writing sets no error of its own. This gives Failed something
      // to note, and returning keeps the loop from running forever.
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += put;
  }
  return true;
}

}  // namespace

// CREATE_ALWAYS empties an existing file at once, so a failure part way leaves it incomplete. Use
// WriteFileAtomically where the old contents must survive until the new ones are whole.
bool Win32System::WriteFile(const std::string& path, const std::string& bytes) {
  FileHandle file(CreateFileW(Native(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  // Failed is evaluated before `file` goes out of scope, so it sees the error of the open or the
  // write and not one from closing.
  if (!file.ok() || !WriteAll(file.get(), bytes)) return Failed();
  return true;
}

bool Win32System::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::wstring target = Native(path);
  const std::wstring temp = target + Widen(kTemporarySuffix);
  // A stale one of a stopped run may be read-only; it is never read.
  SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(temp.c_str());
  {
    // The file is opened without sharing, and an open handle would block the rename; the inner
    // block ends its life before CommitTemporary runs. CREATE_NEW refuses a temporary file that
    // could not be deleted above.
    FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) return Failed();
    // The bytes are forced to the disk before the rename, so that the target's name does not come
    // to stand for data still held in the cache.
    if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
      Failed();
      DeleteFileW(temp.c_str());
      return false;
    }
  }
  return CommitTemporary(temp, target);
}

// Call it directly after the Windows call that failed, as any call in between may change
// GetLastError. The fixed false lets callers write "return Failed()"; `last_error_` is mutable so
// that this works from const methods.
bool Win32System::Failed() const {
  last_error_ = GetLastError();
  return false;
}

std::string Win32System::FailureText() const {
  // The installer's messages name the usual cause on Windows themselves; a
  // full disk is the one they do not.
  if (last_error_ == ERROR_DISK_FULL || last_error_ == ERROR_HANDLE_DISK_FULL) {
    return messages::kDiskFull;
  }
  return {};
}

std::optional<std::string> Win32System::AnsiToUtf8(const std::string& bytes) const {
  return Cp932ToUtf8(bytes);
}

std::optional<std::string> Win32System::Utf8ToAnsi(const std::string& text) const {
  return Utf8ToCp932(text);
}

// Returns 64 lower-case hex digits, or an empty string when any step fails, which no real digest
// can equal.
std::string Win32System::Sha256(const std::string& bytes) const {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return {};
  BCRYPT_HASH_HANDLE hash = nullptr;
  unsigned char digest[32];
  // The chain stops at the first failing step, so `hash` may still be null below, and `digest`
  // holds a value only when `ok` is true.
  const bool ok = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0 &&
                  BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                                 static_cast<ULONG>(bytes.size()), 0) == 0 &&
                  BCryptFinishHash(hash, digest, sizeof(digest), 0) == 0;
  if (hash != nullptr) BCryptDestroyHash(hash);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!ok) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : digest) {
    // High half first: the byte 0x3A becomes "3a".
    hex += kHex[b >> 4];
    hex += kHex[b & 0x0F];
  }
  return hex;
}

bool Win32System::RegKeyExists(RegRoot root, const std::string& key) const {
  KeyHandle handle;
  // True means that the key can be opened for reading; one that exists but denies access counts as
  // absent.
  return RegOpenKeyExW(RootKey(root), Widen(key).c_str(), 0, KEY_READ, handle.out()) ==
         ERROR_SUCCESS;
}

std::optional<std::string> Win32System::RegGetString(RegRoot root, const std::string& key,
                                                     const std::string& name) const {
  const std::wstring k = Widen(key);
  const std::wstring n = Widen(name);
  DWORD size = 0;
  // The first call only asks for the size, in bytes. A missing value, or one of another type such
  // as a DWORD, ends here with nullopt.
  if (RegGetValueW(RootKey(root), k.c_str(), n.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // One character more than reported, zero-filled. "abc" reports 8 bytes with its terminator,
  // which makes room for 5 characters; the cut at the first zero below leaves 3. A value that
  // outgrows the buffer between the two calls gives nullopt.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegGetValueW(RootKey(root), k.c_str(), n.c_str(), RRF_RT_REG_SZ, nullptr, text.data(),
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(wcsnlen(text.c_str(), text.size()));
  return Narrow(text);
}

bool Win32System::RegCreateKey(RegRoot root, const std::string& key) {
  KeyHandle handle;
  // A registry that cannot be written says nothing of a full disk: no
  // cause is added to its message.
  last_error_ = 0;
  return CreateKey(root, Widen(key), handle);
}

bool Win32System::RegSetString(RegRoot root, const std::string& key, const std::string& name,
                               const std::string& value) {
  KeyHandle handle;
  if (RegOpenKeyExW(RootKey(root), Widen(key).c_str(), 0, KEY_SET_VALUE, handle.out()) !=
      ERROR_SUCCESS) {
    return false;
  }
  const std::wstring text = Widen(value);
  // The size is in bytes and must include the terminating zero: "abc" is stored as 8 bytes.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(handle.get(), Widen(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
}

bool Win32System::RegSetDword(RegRoot root, const std::string& key, const std::string& name,
                              std::uint32_t value) {
  KeyHandle handle;
  if (RegOpenKeyExW(RootKey(root), Widen(key).c_str(), 0, KEY_SET_VALUE, handle.out()) !=
      ERROR_SUCCESS) {
    return false;
  }
  const DWORD v = value;
  return RegSetValueExW(handle.get(), Widen(name).c_str(), 0, REG_DWORD,
                        reinterpret_cast<const BYTE*>(&v), sizeof(v)) == ERROR_SUCCESS;
}

// Removes the key with everything below it. A key that is not there is reported as kAlreadyGone,
// so an uninstall can be repeated without an error.
Removal Win32System::RegDeleteTree(RegRoot root, const std::string& key) {
  const std::wstring k = Widen(key);
  // A key that did not convert would name the root as well.
  if (NamesWholeRoot(key) || k.empty()) return Removal::kFailed;
  const LSTATUS result = RegDeleteTreeW(RootKey(root), k.c_str());
  if (result == ERROR_SUCCESS) return Removal::kRemoved;
  if (result == ERROR_FILE_NOT_FOUND) return Removal::kAlreadyGone;
  // Registry functions return their error and do not set GetLastError, so it is stored directly
  // and not through Failed.
  last_error_ = static_cast<unsigned long>(result);
  return Removal::kFailed;
}

bool Win32System::RegFlush() {
  // The system's registry keeps each change as it is made.
  return true;
}

std::string Win32System::GetSpecialFolder(SpecialFolder folder) const {
  int csidl = 0;
  switch (folder) {
    case SpecialFolder::kPrograms:
      csidl = CSIDL_PROGRAMS;
      break;
  }
  LPITEMIDLIST items = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(static_cast<HWND>(owner_), csidl, &items))) return {};
  wchar_t path[MAX_PATH];
  const BOOL ok = SHGetPathFromIDListW(items, path);
  // The shell allocated the item list and leaves it to the caller, so it is freed before either
  // outcome is returned.
  CoTaskMemFree(items);
  return ok ? Narrow(path) : std::string();
}

bool Win32System::CreateShortcut(const std::string& folder, const std::string& name,
                                 const std::string& target, const std::string& working_dir,
                                 const std::string& description) {
  // COM may already be running on this thread in another mode. Then this call fails but the
  // shortcut is still attempted, and only a successful call is balanced by CoUninitialize at the
  // end.
  const HRESULT init = CoInitialize(nullptr);
  bool saved = false;
  {
    // The block makes both interfaces release themselves before CoUninitialize; releasing them
    // after it would call into COM once it is shut down.
    ComPtr<IShellLinkW> link;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(link.out())))) {
      link->SetWorkingDirectory(Native(working_dir).c_str());
      link->SetPath(Native(target).c_str());
      link->SetDescription(Widen(description).c_str());
      ComPtr<IPersistFile> file;
      if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.out())))) {
        const std::wstring lnk = Native(folder) + L"\\" + Widen(name) + L".lnk";
        // Nothing exists on disk until Save, and its result alone decides the return value; the
        // setters' results are not looked at.
        saved = SUCCEEDED(file->Save(lnk.c_str(), TRUE));
      }
    }
  }
  if (SUCCEEDED(init)) CoUninitialize();
  return saved;
}

void Win32System::BroadcastSettingChange() { SendMessageW(HWND_BROADCAST, WM_WININICHANGE, 0, 0); }

}  // namespace installer::win32
