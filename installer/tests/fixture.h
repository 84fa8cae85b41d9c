// A temporary machine for installer tests: a home folder, XDG folders and a
// disc folder below one temporary folder, the Linux layer pointed at them,
// and knobs for what a test machine cannot really be (a drive letter source,
// a PC-9821 keyboard, an old DirectX, a full disk).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/core/message_form.h"
#include "installer/core/step_log.h"
#include "installer/linux/linux_system.h"
#include "installer/ui/scripted/scripted_ui.h"

namespace installer::testing {

namespace fs = std::filesystem;

class TestSystem : public linux_layer::LinuxSystem {
 public:
  using LinuxSystem::LinuxSystem;

  std::optional<SourceLocation> source;
  std::optional<std::string> windows_drive;
  int keyboard = 0;
  int directx = 100;
  std::optional<std::uint64_t> free_bytes;
  std::optional<DriveType> drive_type;
  std::vector<std::string> launched;

  SourceLocation Source() const override { return source ? *source : LinuxSystem::Source(); }
  std::string WindowsDrive() const override {
    return windows_drive ? *windows_drive : LinuxSystem::WindowsDrive();
  }
  int KeyboardSubtype() const override { return keyboard; }
  int DirectXVersion() const override { return directx; }
  std::optional<std::uint64_t> DriveFreeBytes(const std::string& path) const override {
    return free_bytes ? free_bytes : LinuxSystem::DriveFreeBytes(path);
  }
  DriveType GetDriveType(const std::string& path) const override {
    return drive_type ? *drive_type : LinuxSystem::GetDriveType(path);
  }
  // Deletions the machine refuses (a read-only folder, whatever the user).
  std::function<bool(const std::string& path)> refuse_delete;
  // Runs before each copy, with the source (a disc taken out in between).
  std::function<void(const std::string& from)> before_copy;
  // Runs before each deletion, with the path (another program at work in
  // the install folder at that moment).
  std::function<void(const std::string& path)> before_delete;
  // Every registry key the core asked the system to delete, in order.
  std::vector<std::string> deleted_keys;

  bool Launch(const std::string& path) override {
    launched.push_back(path);
    return true;
  }
  Removal DeleteFileBelow(const std::string& top, const std::string& path) override {
    if (before_delete) before_delete(path);
    if (refuse_delete && refuse_delete(path)) return Removal::kFailed;
    return LinuxSystem::DeleteFileBelow(top, path);
  }
  Removal RegDeleteTree(RegRoot root, const std::string& key) override {
    deleted_keys.push_back(key);
    return LinuxSystem::RegDeleteTree(root, key);
  }
  bool CopyFile(const std::string& from, const std::string& to) override {
    if (before_copy) before_copy(from);
    return LinuxSystem::CopyFile(from, to);
  }
};

// Reads a whole file; "" when missing.
std::string ReadBytes(const fs::path& path);
// Writes a file, making its folders.
void WriteBytes(const fs::path& path, const std::string& bytes);
// UTF-8 text to code page 932 bytes (the test fails when it cannot).
std::string Cp932(const std::string& utf8);
// Code page 932 bytes to UTF-8 text.
std::string FromCp932(const std::string& bytes);

class InstallerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the disc's setup.ini (UTF-8 lines, stored in code page 932).
  void WriteScript(const std::vector<std::string>& lines);
  // Makes a form on the test machine running as `program` (a file name
  // inside the disc folder, or a full path), with these arguments.
  TMessageForm& MakeForm(const std::string& program = "setup",
                         std::vector<std::string> arguments = {}, bool unattended = false);
  // FormCreate, then the scripted UI's Run.
  void CreateAndRun(TMessageForm& form);
  // Writes the uninstall entry of `title` as an install leaves it for the
  // record at `record`: naming it, with the digest of its bytes now.
  void VouchFor(const std::string& title, const fs::path& record);

  fs::path root_;
  fs::path home_;
  fs::path data_;
  fs::path config_;
  fs::path disc_;
  fs::path programs_;  // the Programs folder (XDG applications)
  // How long the registry store waits for a lock another program holds.
  std::chrono::milliseconds registry_lock_wait_ = linux_layer::RegistryStore::kDefaultLockWait;
  std::unique_ptr<TestSystem> system_;
  ScriptedUi ui_;
  StepLog log_{nullptr};
  std::unique_ptr<TMessageForm> form_;
};

}  // namespace installer::testing
