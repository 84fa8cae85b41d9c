// The installer's view of the machine. The core reaches files, drives, the
// registry, the shell's folders and shortcuts only through this interface;
// installer/linux implements it for Linux, installer/win32 for Windows.
//
// Paths given to it are as the core builds them from script values: "\" and
// "/" both separate folders, and a value may begin with a drive ("C:"), a
// share root, or a single "\" (the top of the drive the program runs from).
// Paths it returns are native to the platform. Text is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// What kind of device holds a folder (the classic drive types).
enum class DriveType { kUnknown, kNoRootDir, kRemovable, kFixed, kRemote, kCdRom, kRamDisk };

// The two registry roots the installer writes under.
enum class RegRoot { kLocalMachine, kCurrentUser };

// A key of backslashes alone, or none, names its root itself: the installer
// never opens, and never deletes, such a key.
inline bool NamesWholeRoot(std::string_view key) {
  return key.find_first_not_of('\\') == std::string_view::npos;
}

// The shell's special folders the installer asks for.
enum class SpecialFolder { kPrograms };

// What became of a file or folder the uninstall removes.
enum class Removal {
  kRemoved,      // it was there and is gone now
  kAlreadyGone,  // it was not there
  kNotEmpty,     // a folder that still holds something; it stays
  kThroughLink,  // a link lies on the way to it (or, for a folder, is it): nothing was done
  kFailed,       // the system refused (FailureText says why)
};

// The temporary file beside a file that is replaced atomically: the file's
// name followed by this ("UNINST.INI.setup-new"). One left by a run that was
// stopped is never read; the next replace or the uninstall deletes it.
inline constexpr char kTemporarySuffix[] = ".setup-new";

// One match of a file search.
struct FoundFile {
  std::string name;  // file name only, no folder
  std::uint64_t size = 0;
  bool directory = false;
  bool hidden = false;
  bool system = false;
  bool read_only = false;
};

// Where the program itself was started from.
struct SourceLocation {
  // Drive letter (one character), or a longer root (share root or folder)
  // that "@" stands for.
  std::string root;
  // True when that place lies on a network drive, share or remote filesystem.
  bool network = false;
};

class ISystem {
 public:
  virtual ~ISystem() = default;

  // --- the program and its place ---
  // Full native path of the running program; empty on failure.
  virtual std::string OwnPath() const = 0;
  // The file name under which the program installs ("setup.exe"/"setup").
  virtual std::string InstallerFileName() const = 0;
  // The file name of the uninstaller copy ("zeradiz2.exe"/"zeradiz2").
  virtual std::string UninstallerFileName() const = 0;
  // The root that "@" stands for and whether it is remote.
  virtual SourceLocation Source() const = 0;
  // The Windows folder, or the folder that stands in for it (the uninstaller
  // copy lives there; it may not exist yet); empty on failure.
  virtual std::string WindowsDirectory() const = 0;
  // The drive letter of WindowsDirectory() (what "#" stands for); empty on failure.
  virtual std::string WindowsDrive() const = 0;
  // Keyboard subtype (0x0D01..0x0D04 on a PC-9821); 0 when unknown.
  virtual int KeyboardSubtype() const = 0;
  // Major version of the display library the game needs (DirectX); 0 when absent.
  virtual int DirectXVersion() const = 0;
  // Starts a program with the shell's "open" and does not wait; false on failure.
  virtual bool Launch(const std::string& path) = 0;
  // Makes the path of the folder box native for display ("C:\X" stays on
  // Windows; becomes /home/user/X on Linux). Returns the input when it cannot.
  virtual std::string DisplayPath(const std::string& path) const = 0;

  // --- checks of a destination folder typed by the user ---
  // True when the text has the form of an absolute folder name.
  virtual bool IsFolderName(const std::string& path) const = 0;
  // True when the folder is the top of a drive (a filesystem's root).
  virtual bool IsDriveRoot(const std::string& path) const = 0;
  // The kind of device that holds the folder (the nearest existing parent counts).
  virtual DriveType GetDriveType(const std::string& path) const = 0;
  // Bytes free to the caller on the device that holds the folder (the nearest
  // existing parent counts); nullopt on failure.
  virtual std::optional<std::uint64_t> DriveFreeBytes(const std::string& path) const = 0;
  // The short (8.3) form of an existing path; empty when there is none.
  virtual std::string ShortPath(const std::string& path) const = 0;

  // --- files and folders ---
  virtual bool FileExists(const std::string& path) const = 0;
  virtual bool DirectoryExists(const std::string& path) const = 0;
  // True when the path itself is a symbolic link, junction or other link
  // (not followed); false when it is none or is missing.
  virtual bool IsLink(const std::string& path) const = 0;
  // Creates the folder with every missing parent; true when it exists afterwards.
  virtual bool ForceDirectories(const std::string& path) = 0;
  // Lists the entries matching folder + "\" + pattern, where the pattern's file
  // part may hold "*" and "?" ("*.*" matches every name). Includes "." and ".."
  // and folders when the pattern matches them; empty when nothing matches.
  virtual std::vector<FoundFile> FindFiles(const std::string& pattern) const = 0;
  // Copies a file over any file of that name, then leaves the copy writable
  // (archive attribute alone); false on failure.
  virtual bool CopyFile(const std::string& from, const std::string& to) = 0;
  // Copies a file for a later run to rely on: into the temporary file beside
  // `to`, made lasting and checked to hold every byte of `from`, then renamed
  // over `to`, so that `to` is at every moment the old file whole or the new
  // one whole; the copy is left writable (and runnable where `from` is).
  // false on failure, with `to` untouched.
  virtual bool CopyFileAtomically(const std::string& from, const std::string& to) = 0;
  // Deletes the file `path`, which lies below the folder `top`, reached from
  // `top` without following any link below it: a link on the way gives
  // kThroughLink; a link at the end is deleted as the link itself, or, where
  // the system can only delete what a link points at, left (kThroughLink).
  // What is deleted is checked to be the entry itself, below `top`, at the
  // moment it goes. A folder at `path` is no file: kAlreadyGone.
  virtual Removal DeleteFileBelow(const std::string& top, const std::string& path) = 0;
  // Removes the empty folder `path` below `top` in the same way; a link on
  // the way or at the end gives kThroughLink, a folder holding anything
  // kNotEmpty.
  virtual Removal RemoveDirectoryBelow(const std::string& top, const std::string& path) = 0;
  // Reads a whole file; nullopt when it cannot be read.
  virtual std::optional<std::string> ReadFile(const std::string& path) const = 0;
  // Creates or empties a file and writes these bytes; false on failure.
  virtual bool WriteFile(const std::string& path, const std::string& bytes) = 0;
  // Writes a file a later run relies on, as CopyFileAtomically copies one;
  // false on failure, with the old file untouched.
  virtual bool WriteFileAtomically(const std::string& path, const std::string& bytes) = 0;
  // Why the last call that failed failed, in words for the person, when the
  // system can say more than the installer's own message ("ディスクの空き容量が
  // 足りません" for a full disk); empty when it cannot.
  virtual std::string FailureText() const = 0;

  // --- text in the ANSI code page (932) ---
  // Code page 932 bytes to UTF-8; nullopt when the bytes are not valid.
  virtual std::optional<std::string> AnsiToUtf8(const std::string& bytes) const = 0;
  // UTF-8 to code page 932 bytes; nullopt when a character has no 932 form.
  virtual std::optional<std::string> Utf8ToAnsi(const std::string& text) const = 0;

  // --- digests ---
  // The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits;
  // empty when the system cannot make one.
  virtual std::string Sha256(const std::string& bytes) const = 0;

  // --- registry ---
  // True when the key exists (the changes not yet flushed count).
  virtual bool RegKeyExists(RegRoot root, const std::string& key) const = 0;
  // The text value `name` of the key; nullopt when the key or the value is
  // missing or the value is no text.
  virtual std::optional<std::string> RegGetString(RegRoot root, const std::string& key,
                                                  const std::string& name) const = 0;
  // Opens the key, creating it and its parents when missing; false on failure.
  virtual bool RegCreateKey(RegRoot root, const std::string& key) = 0;
  // Writes a text value (REG_SZ) into an existing key; false on failure.
  virtual bool RegSetString(RegRoot root, const std::string& key, const std::string& name,
                            const std::string& value) = 0;
  // Writes a 32-bit value (REG_DWORD) into an existing key; false on failure.
  virtual bool RegSetDword(RegRoot root, const std::string& key, const std::string& name,
                           std::uint32_t value) = 0;
  // Deletes the key with everything below it: kRemoved, kAlreadyGone when
  // it was not there, kFailed when the system refused (always for an empty
  // key, which would name the root).
  virtual Removal RegDeleteTree(RegRoot root, const std::string& key) = 0;
  // Makes the changes since the last flush lasting, all at once where the
  // registry is a file of ours; false when they could not be kept. The core
  // calls it at the end of each registry step.
  virtual bool RegFlush() = 0;

  // --- shell ---
  // The path of a special folder; empty on failure.
  virtual std::string GetSpecialFolder(SpecialFolder folder) const = 0;
  // Makes the shortcut file `name` (plus the platform's extension) in `folder`,
  // starting `target` in `working_dir`, described by `description`; false on failure.
  virtual bool CreateShortcut(const std::string& folder, const std::string& name,
                              const std::string& target, const std::string& working_dir,
                              const std::string& description) = 0;
  // Tells the desktop that settings and menus changed (synchronously).
  virtual void BroadcastSettingChange() = 0;
};

}  // namespace installer
