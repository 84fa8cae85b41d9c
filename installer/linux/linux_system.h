// The installer's platform layer for Linux. Drives, the Windows folder, the
// registry and the Start menu are mapped onto the user's home folder and the
// XDG base folders (see installer/README.md for the table).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "installer/core/system.h"
#include "installer/linux/mounts.h"
#include "installer/linux/path_map.h"
#include "installer/linux/registry_store.h"

namespace installer::linux_layer {

// The folders the layer works in; tests point them at temporary folders.
struct LinuxPlaces {
  std::string home;         // $HOME: drive C:; empty when HOME is unset or not absolute
  std::string data_home;    // $XDG_DATA_HOME or ~/.local/share
  std::string config_home;  // $XDG_CONFIG_HOME or ~/.config
  std::string own_path;     // the running program (/proc/self/exe)
  std::string mountinfo = "/proc/self/mountinfo";
  std::string sys_root = "/sys";

  static LinuxPlaces FromEnvironment();
};

class LinuxSystem : public ISystem {
 public:
  explicit LinuxSystem(LinuxPlaces places, std::chrono::milliseconds registry_lock_wait =
                                               RegistryStore::kDefaultLockWait);

  std::string OwnPath() const override;
  std::string InstallerFileName() const override;
  std::string UninstallerFileName() const override;
  SourceLocation Source() const override;
  std::string WindowsDirectory() const override;
  std::string WindowsDrive() const override;
  int KeyboardSubtype() const override;
  int DirectXVersion() const override;
  bool Launch(const std::string& path) override;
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
  std::string FailureText() const override;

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

  std::string GetSpecialFolder(SpecialFolder folder) const override;
  bool CreateShortcut(const std::string& folder, const std::string& name, const std::string& target,
                      const std::string& working_dir, const std::string& description) override;
  void BroadcastSettingChange() override;

  // Where the layer keeps its registry files.
  std::string RegistryFolder() const;
  RegistryStore& registry() { return registry_; }

 private:
  // The native path, or empty when it names an unmapped drive.
  std::string Native(const std::string& path) const { return paths_.ToNative(path); }
  // The nearest folder at or above `native` that exists, made canonical.
  std::string ExistingAncestor(const std::string& native) const;
  std::vector<Mount> Mounts() const;
  // Notes the errno of a call that failed (0 for a failure without one); returns false.
  bool Failed(int error) const;
  // Deletes a file or an empty folder below `top` (UnlinkBelow), noting a failure.
  Removal Unlink(const std::string& top, const std::string& path, bool folder);

  LinuxPlaces places_;
  PathMap paths_;
  RegistryStore registry_;
  mutable int last_error_ = 0;
};

}  // namespace installer::linux_layer
