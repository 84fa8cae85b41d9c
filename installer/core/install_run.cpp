// The install run behind the start button: the checks of the folder, then
// copying, registry, configuration file, Start-menu shortcut and the record.
#include <cstdint>
#include <utility>
#include <vector>

#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/profile.h"
#include "installer/core/text.h"

namespace installer {

namespace {
constexpr std::int64_t kBytesPerMB = 1048576;
// The progress bar's range is 16 bits.
constexpr std::int64_t kProgressMax = 65535;
}  // namespace

RegRoot RootKeyFromName(const std::string& name) {
  return SameText(name, "HKEY_LOCAL_MACHINE") ? RegRoot::kLocalMachine : RegRoot::kCurrentUser;
}

void TMessageForm::OkButtonClick() {
  if (s_.NetworkSource) {
    Box(BoxType::kError, BoxButtons::kOk, messages::kNetworkSource);
    Close();
    return;
  }
  std::string t = ui_.GetDirEdit();
  const char* refusal = nullptr;
  if (CharCount(t) < 2) {
    refusal = messages::kEnterFolder;
  } else if (t = NormalisePath(t); !system_.IsFolderName(t)) {
    // "." and ".." are resolved as text first, so that "C:\x\.." is the
    // top of the drive it names.
    refusal = messages::kBadFolderName;
  } else if (system_.IsDriveRoot(t)) {
    refusal = messages::kDriveRoot;
  } else if (system_.GetDriveType(t) != DriveType::kFixed) {
    refusal = messages::kNotHardDisk;
  }
  if (refusal != nullptr) {
    Box(BoxType::kError, BoxButtons::kOk, refusal);
    ui_.SetDirEdit(system_.DisplayPath(s_.DestDir));
    return;
  }
  s_.DestDir = t;
  log_.Line("destination: " + t);

  // The free bytes and the need are both compared in 64 bits, whatever the
  // size of the drive.
  const std::int64_t free_bytes = static_cast<std::int64_t>(system_.DriveFreeBytes(t).value_or(0));
  if (free_bytes < static_cast<std::int64_t>(s_.RequiredMB) * kBytesPerMB) {
    Box(BoxType::kError, BoxButtons::kOk,
        messages::kNoSpaceBefore + std::to_string(s_.RequiredMB) + messages::kNoSpaceAfter);
    return;
  }

  if (!system_.DirectoryExists(s_.DestDir)) {
    if (!options_.unattended && Box(BoxType::kConfirmation, BoxButtons::kYesNo,
                                    messages::kCreateFolder) != BoxAnswer::kYes) {
      Close();
      return;
    }
    if (!system_.ForceDirectories(s_.DestDir)) {
      Box(BoxType::kError, BoxButtons::kOk,
          messages::kCannotCreateFolder + system_.DisplayPath(s_.DestDir));
      return;
    }
    log_.Line("made folder " + system_.DisplayPath(s_.DestDir));
  }

  if (system_.DirectXVersion() < s_.NeedDirectX) {
    if (Box(BoxType::kConfirmation, BoxButtons::kYesNo, messages::kOfferDirectX) ==
        BoxAnswer::kYes) {
      const std::string colon = s_.SourceRoot.size() == 1 ? ":" : "";
      const std::string setup = s_.SourceRoot + colon + "\\DIRECTX\\DXSETUP.EXE";
      log_.Line("launch " + setup);
      system_.Launch(setup);
    } else {
      ShowForm(messages::kInstallCaption, messages::kInstallAborted);
    }
    Close();
    return;
  }

  ui_.HideMain();
  ui_.ShowCopy();
  s_.Installing = true;
  s_.Cancelled = false;
  in_run_ = true;
  CopyFiles();
  ui_.StopAnimation();
  if (!s_.Cancelled) WriteRegistry();
  if (!s_.Cancelled) WriteConfigFile();
  if (!s_.Cancelled) {
    RegisterStartMenu();
    system_.BroadcastSettingChange();
  }
  if (!s_.Cancelled) MakeUnInstallData();
  if (!s_.Cancelled) {
    ui_.HideCopy();
    ui_.BringApplicationToFront();
    s_.Installing = false;
    ui_.MessageBeep();
    finished_ = true;
    ShowForm(messages::kInstallCaption, messages::kInstallDone);
  }
  in_run_ = false;
  run_over_ = true;
  // The window system may have closed the program while the copy handed
  // control to it; the lists could only be freed now.
  if (closed_) {
    FormClose();
    return;
  }
  Close();
}

void TMessageForm::SourceOf(const std::string& source, std::string& folder, std::string& name) {
  folder = ExpandMacros(s_.SrcDir);
  const std::size_t sep = source.rfind('\\');
  if (sep != std::string::npos) {
    folder += "\\" + source.substr(0, sep);
    name = source.substr(sep + 1);
  } else {
    name = source;
  }
}

std::vector<FoundFile> TMessageForm::MatchingFiles(const std::string& folder,
                                                   const std::string& name) {
  std::vector<FoundFile> files;
  for (FoundFile& f : system_.FindFiles(folder + "\\" + name)) {
    if (!f.directory && !f.hidden && !f.system) files.push_back(std::move(f));
  }
  return files;
}

void TMessageForm::CopyFiles() {
  std::string folder, name;
  // Sizing pass. The sum is kept in 64 bits so that a product over 2 GiB
  // still gets a sensible scale. The files it finds are the files to copy:
  // one that has gone by the copy pass (a disc taken out) is a failed copy.
  std::int64_t total = 0;
  std::vector<std::vector<FoundFile>> sized;
  sized.reserve(s_.CopyList.size());
  for (const std::string& entry : s_.CopyList) {
    int position = 1;
    SourceOf(NextField(entry, ',', position), folder, name);
    sized.push_back(MatchingFiles(folder, name));
    for (const FoundFile& f : sized.back()) total += static_cast<std::int64_t>(f.size);
  }
  std::int64_t divisor = 1;
  if (total > kProgressMax) {
    divisor = total / (kProgressMax + 1) + 1;
    total = kProgressMax;
  }
  ui_.SetProgressMax(static_cast<int>(total));
  log_.Line("progress max " + std::to_string(total) + ", divisor " + std::to_string(divisor));
  std::int64_t progress = 0;

  for (std::size_t i = 0; i < s_.CopyList.size(); ++i) {
    const std::string& entry = s_.CopyList[i];
    int position = 1;
    SourceOf(NextField(entry, ',', position), folder, name);
    const std::string destination = ExpandMacros(NextField(entry, ',', position));
    bool alternative_used = false;
    if (s_.PC98Mode) {
      const std::string alternative = NextField(entry, ',', position);
      if (!alternative.empty()) {
        SourceOf(alternative, folder, name);
        alternative_used = true;
      }
    }
    ui_.ProcessMessages();
    if (!system_.DirectoryExists(destination)) system_.ForceDirectories(destination);
    const std::vector<FoundFile> files = alternative_used ? MatchingFiles(folder, name) : sized[i];
    for (const FoundFile& f : files) {
      if (s_.Cancelled) break;
      SetCopyLabel(messages::kCopying + f.name);
      ui_.ProcessMessages();
      if (!CopyOneFile(f.name, folder, destination)) {
        // A file that did not arrive ends the run as a cancel does, and says which.
        const std::string target = system_.DisplayPath(destination + "\\" + f.name);
        Box(BoxType::kError, BoxButtons::kOk, messages::kCopyFailed + target);
        s_.Cancelled = true;
        break;
      }
      progress += static_cast<std::int64_t>(f.size) / divisor;
      ui_.SetProgressPosition(static_cast<int>(progress));
      ui_.ProcessMessages();
      s_.InstalledFiles.push_back(system_.DisplayPath(destination + "\\" + f.name));
    }
    if (s_.Cancelled) break;
  }
  ui_.SetCopyLabel("");
}

bool TMessageForm::CopyOneFile(const std::string& name, const std::string& folder,
                               const std::string& destination) {
  const std::string to = destination + "\\" + name;
  const bool ok = system_.CopyFile(folder + "\\" + name, to);
  log_.Line((ok ? "copy " : "copy failed ") + system_.DisplayPath(folder + "\\" + name) + " -> " +
            system_.DisplayPath(to));
  return ok;
}

void TMessageForm::RegistryFailure() {
  Box(BoxType::kError, BoxButtons::kOk, messages::kRegistryFailure);
  s_.Cancelled = true;
  s_.Installing = false;
  ShowForm(messages::kInstallCaption, messages::kInstallAborted);
}

void TMessageForm::PlatformError(const std::string& text) {
  Box(BoxType::kError, BoxButtons::kOk, text);
  s_.Cancelled = true;
  s_.Installing = false;
  ShowForm(messages::kInstallCaption, messages::kInstallAborted);
}

void TMessageForm::Report(const StepFailure& failure) {
  if (failure.kind == StepFailure::Kind::kRegistry) RegistryFailure();
  if (failure.kind == StepFailure::Kind::kPlatform) PlatformError(failure.text);
}

void TMessageForm::WriteRegistry() {
  SetCopyLabel(messages::kRegistryStep);
  StepFailure failure = WriteRegistryValues();
  // Keys and values written before a failure stay: the registry keeps them
  // either way, in one write.
  if (!system_.RegFlush() && failure.kind == StepFailure::Kind::kNone) {
    log_.Line("registry not written");
    failure.kind = StepFailure::Kind::kRegistry;
  }
  Report(failure);
}

TMessageForm::StepFailure TMessageForm::WriteRegistryValues() {
  using Kind = StepFailure::Kind;
  bool key_open = false;
  RegRoot root = RegRoot::kCurrentUser;
  std::string key;
  for (const std::string& line : s_.RegList) {
    int position = 1;
    const std::string keyword = NextField(line, ',', position);
    if (SameText(keyword, "open")) {
      const std::string root_name = NextField(line, '\\', position);
      key = NextField(line, ',', position);
      root = RootKeyFromName(root_name);
      key_open = false;
      // A line without a key would open (and the uninstall delete) a whole root.
      if (key.find_first_not_of('\\') == std::string::npos) {
        return {Kind::kPlatform, messages::kScriptUnusable + line};
      }
      if (!system_.RegCreateKey(root, key)) {
        log_.Line("registry open failed " + line);
        return {Kind::kRegistry, {}};
      }
      key_open = true;
      log_.Line("registry open " + line.substr(5));
      s_.RegKeys.push_back(line.substr(5));
    } else if (SameText(keyword, "string") || SameText(keyword, "long")) {
      const std::string name = NextField(line, ',', position);
      const std::string raw = NextField(line, ',', position);
      if (!key_open) return {Kind::kPlatform, messages::kNoOpenKey + line};
      bool ok;
      if (SameText(keyword, "string")) {
        ok = system_.RegSetString(root, key, name, ExpandMacros(raw));
      } else {
        const auto number = ParseInt(raw);
        if (!number) return {Kind::kPlatform, messages::kNotAnInteger + raw};
        ok = system_.RegSetDword(root, key, name, static_cast<std::uint32_t>(*number));
      }
      if (!ok) return {Kind::kPlatform, messages::kCannotSetValue + name};
      log_.Line("registry value " + line);
    }
  }

  const std::string uninstall_key = messages::kUninstallKey + s_.Title;
  if (!system_.RegCreateKey(RegRoot::kLocalMachine, uninstall_key)) return {Kind::kRegistry, {}};
  const std::string uninstall_string =
      system_.DisplayPath(system_.WindowsDirectory() + "\\" + system_.UninstallerFileName()) +
      " \"" + system_.DisplayPath(s_.DestDir + "\\" + s_.UnInstallName) + "\"";
  if (!system_.RegSetString(RegRoot::kLocalMachine, uninstall_key, "DisplayName", s_.Title) ||
      !system_.RegSetString(RegRoot::kLocalMachine, uninstall_key, "UninstallString",
                            uninstall_string)) {
    return {Kind::kPlatform, messages::kCannotSetValue + uninstall_key};
  }
  log_.Line("registry uninstall entry " + uninstall_string);
  return {};
}

void TMessageForm::WriteConfigFile() {
  SetCopyLabel(messages::kConfigStep);
  if (s_.CfgName.empty()) return;
  const std::string path = ExpandMacros(s_.CfgName);
  // Each line is written whole, however long it is.
  std::string bytes;
  for (const std::string& line : s_.CfgList) {
    const auto ansi = system_.Utf8ToAnsi(ExpandMacros(line));
    if (!ansi) {
      PlatformError(messages::kCannotWriteFile + system_.DisplayPath(path));
      return;
    }
    bytes += *ansi + "\r\n";
  }
  if (!system_.WriteFile(path, bytes)) {
    PlatformError(messages::kCannotWriteFile + system_.DisplayPath(path));
    return;
  }
  log_.Line("config " + system_.DisplayPath(path));
  s_.InstalledFiles.push_back(system_.DisplayPath(path));
}

void TMessageForm::RegisterStartMenu() {
  SetCopyLabel(messages::kStartMenuStep);
  // A script without a shortcut makes none.
  if (s_.StartList.empty()) return;
  int position = 1;
  const std::string& entry = s_.StartList.front();
  const std::string target = NextField(entry, ',', position);
  const std::string name = NextField(entry, ',', position);
  const std::string programs = system_.GetSpecialFolder(SpecialFolder::kPrograms);
  if (programs.empty()) return;
  system_.ForceDirectories(programs + "\\" + s_.Group + "\\" + name);
  CreateShortcut(s_.DestDir, target, name, s_.Group);
}

void TMessageForm::CreateShortcut(const std::string& dest_dir, const std::string& target,
                                  const std::string& name, const std::string& group) {
  const std::string programs = system_.GetSpecialFolder(SpecialFolder::kPrograms);
  if (programs.empty()) return;
  const std::string folder = programs + "\\" + group + "\\" + name;
  const bool ok = system_.CreateShortcut(folder, name, dest_dir + "\\" + target, dest_dir, name);
  log_.Line((ok ? "shortcut " : "shortcut failed ") + system_.DisplayPath(folder) + " " + name);
}

void TMessageForm::MakeUnInstallData() {
  const std::string record_path = s_.DestDir + "\\" + s_.UnInstallName;
  std::vector<std::pair<std::string, std::string>> values = {{"TITLE", s_.Title},
                                                             {"GROUP", s_.Group}};
  for (std::size_t i = 0; i < s_.InstalledFiles.size(); ++i) {
    values.emplace_back("COPY" + std::to_string(i + 1), s_.InstalledFiles[i]);
  }
  for (std::size_t i = 0; i < s_.RegKeys.size(); ++i) {
    values.emplace_back("REG" + std::to_string(i + 1), s_.RegKeys[i]);
  }
  for (std::size_t i = 0; i < s_.RemoveList.size(); ++i) {
    values.emplace_back("REMOVE" + std::to_string(i + 1),
                        system_.DisplayPath(ExpandMacros(s_.RemoveList[i])));
  }

  std::string failure;
  // The record's reader takes the first 1,023 characters of a value: a
  // longer path could not be found again by the uninstall.
  for (const auto& [key, value] : values) {
    if (CharCount(value) > Profile::kMaxValueChars) {
      failure = messages::kPathTooLong + value;
      break;
    }
  }

  if (failure.empty()) {
    const std::string windows = system_.WindowsDirectory();
    const std::string uninstaller = windows + "\\" + system_.UninstallerFileName();
    const bool copied =
        system_.ForceDirectories(windows) && system_.CopyFile(system_.OwnPath(), uninstaller);
    log_.Line((copied ? "uninstaller " : "uninstaller failed ") + system_.DisplayPath(uninstaller));
    if (!copied) failure = messages::kCopyFailed + system_.DisplayPath(uninstaller);

    // The record is updated, not replaced: keys of an earlier record stay.
    // One that cannot be read as text is replaced.
    Profile record = LoadProfile(system_, record_path).value_or(Profile{});
    for (const auto& [key, value] : values) record.Write("SETUP", key, value);
    if (!SaveProfile(system_, record_path, record)) {
      if (failure.empty()) failure = messages::kCannotWriteFile + system_.DisplayPath(record_path);
    } else {
      log_.Line("record " + system_.DisplayPath(record_path));
    }
  }

  if (!failure.empty()) {
    // An uninstall entry must not name an uninstaller or a record that is
    // not there.
    if (!s_.Title.empty()) {
      system_.RegDeleteTree(RegRoot::kLocalMachine, messages::kUninstallKey + s_.Title);
      system_.RegFlush();
      log_.Line("registry uninstall entry taken back");
    }
    PlatformError(failure);
  }
}

}  // namespace installer
