// A machine in memory for the fuzz targets and the installer's tests: drive
// C: is a fixed disk, drive D: a read-only disc, names match without regard
// to ASCII case and "." and ".." resolve as text, as on Windows. Folders can
// be marked as links (their files belong to someone else). The registry is a
// map. No file of the real machine is ever touched.
//
// A fault can be set at the Nth change a program makes to the machine: that
// change fails as on a full disk, or the program stops right before it as if
// it were killed (MemorySystem::Killed is thrown). Writing or copying a file
// is two changes (the file made empty, then its bytes); replacing one
// atomically is two as well (the temporary file, then the rename).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "installer/core/system.h"

namespace installer::fuzz {

class MemorySystem final : public ISystem {
 public:
  // `own_path`: the running program ("D:\SETUP.EXE" installs, any other name uninstalls).
  explicit MemorySystem(std::string own_path);

  // What happens at the chosen change.
  enum class Fault { kNone, kFail, kKill };
  // Thrown at a kKill fault: the program stops there.
  struct Killed {};
  // Sets a fault at the `at`-th change from now on (counted from 1), and
  // starts counting the changes again.
  void InjectFault(Fault fault, int at);
  // The changes made since the last InjectFault (or since the machine was made).
  int Changes() const { return changes_; }
  // How the registry keeps its changes: each at once (Windows), or all
  // together at RegFlush (the Linux layer's store), so that a program that
  // ends without flushing loses them.
  void KeepRegistryAtFlush(bool at_flush) { registry_at_flush_ = at_flush; }
  // A program ended, normally or not: registry changes it did not flush are lost.
  void EndProgram() { pending_.reset(); }

  // The program now running (the uninstaller copy after an install).
  void SetOwnPath(std::string path) { own_path_ = std::move(path); }
  // Lays out the machine; folders on the way are made.
  void AddFile(const std::string& path, const std::string& bytes);
  void AddFolder(const std::string& path);
  void AddLinkFolder(const std::string& path);
  // Whether the key exists (for checks after a run).
  bool HasRegistryKey(RegRoot root, const std::string& key) const;
  // Every file, by its full path as made.
  std::vector<std::string> Files() const;

  std::string OwnPath() const override { return own_path_; }
  std::string InstallerFileName() const override { return "setup.exe"; }
  std::string UninstallerFileName() const override { return "zeradiz2.exe"; }
  SourceLocation Source() const override { return {"D", false}; }
  std::string WindowsDirectory() const override { return "C:\\WINDOWS"; }
  std::string WindowsDrive() const override { return "C"; }
  int KeyboardSubtype() const override { return 0; }
  int DirectXVersion() const override { return 9; }
  bool Launch(const std::string&) override { return false; }
  std::string DisplayPath(const std::string& path) const override;

  bool IsFolderName(const std::string& path) const override;
  bool IsDriveRoot(const std::string& path) const override;
  DriveType GetDriveType(const std::string& path) const override;
  std::optional<std::uint64_t> DriveFreeBytes(const std::string& path) const override;
  std::string ShortPath(const std::string& path) const override;

  bool FileExists(const std::string& path) const override;
  bool DirectoryExists(const std::string& path) const override;
  bool IsLink(const std::string& path) const override;
  bool ForceDirectories(const std::string& path) override;
  std::vector<FoundFile> FindFiles(const std::string& pattern) const override;
  bool CopyFile(const std::string& from, const std::string& to) override;
  bool CopyFileAtomically(const std::string& from, const std::string& to) override;
  Removal DeleteFileBelow(const std::string& top, const std::string& path) override;
  Removal RemoveDirectoryBelow(const std::string& top, const std::string& path) override;
  std::optional<std::string> ReadFile(const std::string& path) const override;
  bool WriteFile(const std::string& path, const std::string& bytes) override;
  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override;
  std::string FailureText() const override { return {}; }

  std::optional<std::string> AnsiToUtf8(const std::string& bytes) const override;
  std::optional<std::string> Utf8ToAnsi(const std::string& text) const override;

  std::string Sha256(const std::string& bytes) const override;

  bool RegKeyExists(RegRoot root, const std::string& key) const override;
  std::optional<std::string> RegGetString(RegRoot root, const std::string& key,
                                          const std::string& name) const override;
  bool RegCreateKey(RegRoot root, const std::string& key) override;
  bool RegSetString(RegRoot root, const std::string& key, const std::string& name,
                    const std::string& value) override;
  bool RegSetDword(RegRoot root, const std::string& key, const std::string& name,
                   std::uint32_t value) override;
  Removal RegDeleteTree(RegRoot root, const std::string& key) override;
  bool RegFlush() override;

  std::string GetSpecialFolder(SpecialFolder) const override { return "C:\\Programs"; }
  bool CreateShortcut(const std::string& folder, const std::string& name, const std::string& target,
                      const std::string& working_dir, const std::string& description) override;
  void BroadcastSettingChange() override {}

 private:
  struct Node {
    bool folder = false;
    bool link = false;
    std::string path;  // as made
    std::string bytes;
  };
  // The map key of a path on C: or D: (resolved, capitals folded); nullopt for any other place.
  std::optional<std::string> Key(const std::string& path) const;
  const Node* Find(const std::string& path) const;
  // The folder a path lies in exists and may be written.
  bool ParentWritable(const std::string& key) const;
  static std::string ParentKey(const std::string& key);
  // Writes a file node in the two changes a disk makes; false on a failure.
  bool PutFile(const std::string& path, const std::string& bytes);
  // The walk from `top` to `path` for a deletion: kRemoved when it may go
  // ahead, with the key of `path`.
  Removal WalkBelow(const std::string& top, const std::string& path, std::string& key) const;
  // Counts one change; false when it is to fail. Throws Killed at a kill.
  bool Change();
  // Counts a registry change where each is kept at once.
  bool RegistryChange() { return registry_at_flush_ || Change(); }

  // Folded key path -> folded value name -> value text, per root.
  using Registry = std::array<std::map<std::string, std::map<std::string, std::string>>, 2>;
  // The registry as the running program sees it, its unflushed changes included.
  Registry& Live();
  const Registry& Live() const { return pending_ ? *pending_ : registry_; }

  std::string own_path_;
  std::map<std::string, Node> nodes_;
  Registry registry_;
  std::optional<Registry> pending_;
  bool registry_at_flush_ = false;
  Fault fault_ = Fault::kNone;
  int fault_at_ = 0;
  int changes_ = 0;
};

}  // namespace installer::fuzz
