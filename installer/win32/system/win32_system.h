// The installer's platform layer for Windows: the real file, drive,
// registry and shell functions, called in their wide-character forms. Text
// crosses this boundary as UTF-8 and is turned into UTF-16 here; only the
// code page conversions of ISystem use code page 932.
#pragma once

#include <string>
#include <vector>

#include "installer/core/system.h"

namespace installer::win32 {

class Win32System final : public ISystem {
 public:
  // `own_path` stands in for the running program's path (tests use it to
  // pretend the program runs from a share or another drive); empty means
  // the real one.
  explicit Win32System(std::wstring own_path = {});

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

  // The window that owns the shell's windows (the main dialog); may be null.
  void SetOwnerWindow(void* hwnd) { owner_ = hwnd; }

 private:
  std::wstring Own() const;
  std::wstring Native(const std::string& path) const;
  // Notes the system's last error for FailureText; returns false.
  bool Failed() const;
  // Deletes a file or an empty folder below `top` (DeleteBelow), noting a failure.
  Removal Delete(const std::string& top, const std::string& path, bool folder);
  // Replaces `to` by the temporary file beside it, written through to the disk.
  bool CommitTemporary(const std::wstring& temp, const std::wstring& to);

  std::wstring own_path_;
  void* owner_ = nullptr;
  mutable unsigned long last_error_ = 0;
};

}  // namespace installer::win32
