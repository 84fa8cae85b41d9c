/*
 * Builds a throwaway machine as a folder tree and runs the installer's form on it. SetUp lays the
 * home, XDG and disc folders below one root, WriteScript and WriteBytes fill them, and MakeForm
 * points a TestSystem at them and puts a form on top, which CreateAndRun drives through the
 * scripted UI. MakeForm needs the paths SetUp has set; ui_ and log_ are shared by all forms of a
 * test.
 */
#include "installer/tests/fixture.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "installer/core/uninstall_entry.h"
#include "installer/linux/codepage.h"
#include "installer/linux/digest.h"

namespace installer::testing {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Cp932(const std::string& utf8) {
  auto bytes = linux_layer::Utf8ToCp932(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  // The failed expectation above does not stop the test, so the caller still gets a string.
  return bytes.value_or("");
}

std::string FromCp932(const std::string& bytes) {
  auto text = linux_layer::Cp932ToUtf8(bytes);
  EXPECT_TRUE(text.has_value());
  return text.value_or("");
}

void InstallerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    // Parameterised tests have a "/" in their names, which would split the folder name into nested
    // folders.
    if (c == '/') c = '_';
  }
  // The process id keeps parallel runs of the same test (two build trees) apart.
  root_ =
      fs::temp_directory_path() / ("felohop-setup-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(root_);
  home_ = root_ / "home";
  data_ = home_ / ".local" / "share";
  config_ = home_ / ".config";
  disc_ = root_ / "disc";
  programs_ = data_ / "applications";
  for (const fs::path& p : {home_, data_, config_, disc_}) fs::create_directories(p);
  WriteBytes(disc_ / "setup", "#!/bin/sh\n# stands for the installer program\n");
}

void InstallerTest::TearDown() {
  form_.reset();
  std::error_code ec;
  // With an error code, a failed cleanup neither throws nor fails the test.
  fs::remove_all(root_, ec);
}

void InstallerTest::WriteScript(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteBytes(disc_ / "setup.ini", Cp932(text));
}

// Replaces the system and form of an earlier call, so a form reference from before must not be
// used any more.
TMessageForm& InstallerTest::MakeForm(const std::string& program,
                                      std::vector<std::string> arguments, bool unattended) {
  linux_layer::LinuxPlaces places;
  places.home = home_.string();
  places.data_home = data_.string();
  places.config_home = config_.string();
  // "setup" becomes disc_/setup; a program with a slash in it is taken as it stands.
  places.own_path = program.find('/') == std::string::npos ? (disc_ / program).string() : program;
  system_ = std::make_unique<TestSystem>(places, registry_lock_wait_);
  MessageFormOptions options;
  options.arguments = std::move(arguments);
  options.unattended = unattended;
  form_ = std::make_unique<TMessageForm>(*system_, ui_, log_, options);
  return *form_;
}

void InstallerTest::CreateAndRun(TMessageForm& form) {
  form.FormCreate();
  ui_.Run(form);
}

// The record must already lie on disk, as its digest is taken now and a later change of its bytes
// would no longer match. A failed ASSERT leaves this method, not the calling test.
void InstallerTest::VouchFor(const std::string& title, const fs::path& record) {
  linux_layer::RegistryStore registry((config_ / "setup-registry").string());
  const std::string key = UninstallEntryKey(title);
  ASSERT_TRUE(registry.CreateKey(RegRoot::kLocalMachine, key));
  ASSERT_TRUE(registry.SetString(RegRoot::kLocalMachine, key, "DisplayName", title));
  ASSERT_TRUE(registry.SetString(
      RegRoot::kLocalMachine, key, "UninstallString",
      (data_ / "setup-uninstall" / "zeradiz2").string() + " \"" + record.string() + "\""));
  ASSERT_TRUE(registry.SetString(RegRoot::kLocalMachine, key, kRecordDigestValue,
                                 linux_layer::Sha256Hex(ReadBytes(record))));
  // Without the flush the store would drops its changes when it is destroyed at the end of this
  // method.
  ASSERT_TRUE(registry.Flush());
}

}  // namespace installer::testing
