// The install run behind the start button: the checks of the folder, then
// copying, registry, configuration file, Start-menu shortcut, the record and
// the uninstall entry.
//
// Nothing is written before the checks have found every file to copy and
// made sure that the record can name each of them, and that the
// configuration file replaces no file but the product's own. The record and
// the shared uninstaller are replaced atomically, and the uninstall entry,
// with the record's digest, is written last, so that it never names a
// record or an uninstaller that is not there. A run that stops half-way
// leaves files without a record; the same run started again finishes the
// install.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/path_rules.h"
#include "installer/core/profile.h"
#include "installer/core/text.h"
#include "installer/core/uninstall_entry.h"

namespace installer {

namespace {
constexpr std::int64_t kBytesPerMB = 1048576;
// The progress bar's range is 16 bits.
constexpr std::int64_t kProgressMax = 65535;

// The record an earlier install left where this one writes its own, and
// whether the product's uninstall entry vouches for it.
struct EarlierRecord {
  Profile record;
  bool trusted = false;
};

EarlierRecord ReadEarlierRecord(const ISystem& system, const std::string& path,
                                const std::string& title) {
  EarlierRecord earlier;
  earlier.record = LoadProfile(system, path).value_or(Profile{});
  earlier.trusted = CheckRecord(system, title, path, system.ReadFile(path)).trusted;
  return earlier;
}

// The same place, as the system writes paths out.
std::string PlaceKey(const ISystem& system, const std::string& path) {
  return FoldCase(NormalisePath(system.DisplayPath(path)));
}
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
  if (const char* refusal = FolderRefusal(t)) {
    Box(BoxType::kError, BoxButtons::kOk, refusal);
    ui_.SetDirEdit(system_.DisplayPath(s_.DestDir));
    return;
  }
  s_.DestDir = t;
  log_.Line("destination: " + t);
  if (!EnoughSpace()) return;
  // A script that cannot be installed as it stands is said so before
  // anything is written; the program then ends.
  if (!PlanCopies()) {
    Close();
    return;
  }
  if (!MadeDestination()) return;
  if (OfferedDirectX()) return;
  RunInstall();
}

const char* TMessageForm::FolderRefusal(std::string& typed) const {
  if (CharCount(typed) < 2) return messages::kEnterFolder;
  // "." and ".." are resolved as text first, so that "C:\x\.." is the top
  // of the drive it names.
  typed = NormalisePath(typed);
  if (!system_.IsFolderName(typed)) return messages::kBadFolderName;
  if (system_.IsDriveRoot(typed)) return messages::kDriveRoot;
  if (system_.GetDriveType(typed) != DriveType::kFixed) return messages::kNotHardDisk;
  return nullptr;
}

bool TMessageForm::EnoughSpace() {
  // The free bytes and the need are both compared in 64 bits, whatever the
  // size of the drive.
  const std::int64_t free_bytes =
      static_cast<std::int64_t>(system_.DriveFreeBytes(s_.DestDir).value_or(0));
  if (free_bytes >= static_cast<std::int64_t>(s_.RequiredMB) * kBytesPerMB) return true;
  Box(BoxType::kError, BoxButtons::kOk,
      messages::kNoSpaceBefore + std::to_string(s_.RequiredMB) + messages::kNoSpaceAfter);
  return false;
}

bool TMessageForm::PlanCopies() {
  copies_.clear();
  copy_total_ = 0;
  std::size_t found = 0;
  for (const std::string& entry : s_.CopyList) {
    int position = 1;
    PlannedCopy copy;
    std::string name;
    SourceOf(NextField(entry, ',', position), copy.folder, name);
    copy.files = MatchingFiles(copy.folder, name);
    // The PC-9821 source plays no part in the size.
    for (const FoundFile& f : copy.files) copy_total_ += static_cast<std::int64_t>(f.size);
    NextField(entry, ',', position);  // the destination, expanded when copied
    const std::string alternative = NextField(entry, ',', position);
    if (s_.PC98Mode && !alternative.empty()) {
      SourceOf(alternative, copy.folder, name);
      copy.files = MatchingFiles(copy.folder, name);
    }
    found += copy.files.size();
    copies_.push_back(std::move(copy));
  }
  // COPY lines that find nothing at all mean a disc whose files are not
  // where the script looks: it would install nothing and say it finished.
  if (!s_.CopyList.empty() && found == 0) {
    Box(BoxType::kError, BoxButtons::kOk,
        messages::kNothingToCopy + system_.DisplayPath(SourceFolder()));
    return false;
  }
  return CheckRecordable() && ConfigMayBeWritten();
}

bool TMessageForm::CheckRecordable() {
  // What the record will name: every file, the configuration file and the
  // folders to remove. A "~" in a destination may still give nothing here,
  // for a folder not made yet; the record's own check catches that one.
  std::string refusal;
  for (std::size_t i = 0; i < copies_.size() && refusal.empty(); ++i) {
    int position = 1;
    NextField(s_.CopyList[i], ',', position);
    const std::string destination = ExpandMacros(NextField(s_.CopyList[i], ',', position));
    for (const FoundFile& f : copies_[i].files) {
      // A "\" in a Linux file name would read back as a folder.
      if (f.name.find_first_of("\\/") != std::string::npos) {
        const std::string shown = system_.DisplayPath(destination + "\\x");
        refusal = messages::kNameNotRecordable + shown.substr(0, shown.size() - 1) + f.name;
        break;
      }
      refusal = RecordRefusal(system_.DisplayPath(destination + "\\" + f.name));
      if (!refusal.empty()) break;
    }
  }
  if (refusal.empty() && !s_.CfgName.empty()) {
    refusal = RecordRefusal(system_.DisplayPath(ExpandMacros(s_.CfgName)));
  }
  for (std::size_t i = 0; i < s_.RemoveList.size() && refusal.empty(); ++i) {
    refusal = RecordRefusal(system_.DisplayPath(ExpandMacros(s_.RemoveList[i])));
  }
  if (refusal.empty()) return true;
  Box(BoxType::kError, BoxButtons::kOk, refusal);
  return false;
}

bool TMessageForm::InDestination(const std::string& path) const {
  return PlaceKey(system_, path) == PlaceKey(system_, s_.DestDir) ||
         IsBelow(system_, path, s_.DestDir);
}

bool TMessageForm::ListedAsOwn(const std::string& path) {
  // Inside the destination folder the earlier record is honoured as it
  // stands; outside it, only when its entry vouches for it.
  const EarlierRecord earlier =
      ReadEarlierRecord(system_, s_.DestDir + "\\" + s_.UnInstallName, s_.Title);
  if (!earlier.trusted && !InDestination(path)) return false;
  const std::string key = PlaceKey(system_, path);
  for (int n = 1;; ++n) {
    const auto file = earlier.record.Read("SETUP", "COPY" + std::to_string(n));
    if (!file || file->empty()) return false;
    if (PlaceKey(system_, *file) == key) return true;
  }
}

bool TMessageForm::ConfigMayBeWritten() {
  if (s_.CfgName.empty()) return true;
  const std::string path = ExpandMacros(s_.CfgName);
  const bool file = system_.FileExists(path);
  if (!file && !system_.DirectoryExists(path) && !system_.IsLink(path)) return true;
  // The product's own file (an install again), or one that holds what this
  // install writes already (an install stopped after it): nobody else's.
  if (file && ListedAsOwn(path)) return true;
  const auto bytes = ConfigBytes();
  if (file && bytes && system_.ReadFile(path) == bytes) return true;
  Box(BoxType::kError, BoxButtons::kOk, messages::kWouldReplaceFile + system_.DisplayPath(path));
  return false;
}

std::optional<std::string> TMessageForm::ConfigBytes() {
  // Each line is written whole, however long it is.
  std::string bytes;
  for (const std::string& line : s_.CfgList) {
    const auto ansi = system_.Utf8ToAnsi(ExpandMacros(line));
    if (!ansi) return std::nullopt;
    bytes += *ansi + "\r\n";
  }
  return bytes;
}

std::string TMessageForm::RecordRefusal(const std::string& value) const {
  // The record's reader takes the first 1,023 characters of a value: a
  // longer path could not be found again by the uninstall.
  if (CharCount(value) > Profile::kMaxValueChars) return messages::kPathTooLong + value;
  // Read back as another name, it would make the uninstall delete that one.
  if (!RecordHolds(system_, value)) return messages::kNameNotRecordable + value;
  return {};
}

bool TMessageForm::MadeDestination() {
  if (system_.DirectoryExists(s_.DestDir)) return true;
  if (!options_.unattended &&
      Box(BoxType::kConfirmation, BoxButtons::kYesNo, messages::kCreateFolder) != BoxAnswer::kYes) {
    Close();
    return false;
  }
  if (!system_.ForceDirectories(s_.DestDir)) {
    Box(BoxType::kError, BoxButtons::kOk,
        WithCause(messages::kCannotCreateFolder + system_.DisplayPath(s_.DestDir)));
    return false;
  }
  log_.Line("made folder " + system_.DisplayPath(s_.DestDir));
  return true;
}

bool TMessageForm::OfferedDirectX() {
  if (system_.DirectXVersion() >= s_.NeedDirectX) return false;
  if (Box(BoxType::kConfirmation, BoxButtons::kYesNo, messages::kOfferDirectX) == BoxAnswer::kYes) {
    const std::string colon = s_.SourceRoot.size() == 1 ? ":" : "";
    const std::string setup = s_.SourceRoot + colon + "\\DIRECTX\\DXSETUP.EXE";
    log_.Line("launch " + setup);
    system_.Launch(setup);
  } else {
    ShowForm(messages::kInstallCaption, messages::kInstallAborted);
  }
  Close();
  return true;
}

void TMessageForm::RunInstall() {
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
  if (!s_.Cancelled) WriteUninstallEntry();
  if (!s_.Cancelled) ReportFinished();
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

std::string TMessageForm::SourceFolder() {
  std::string folder = ExpandMacros(s_.SrcDir);
  // The default "\" is the top of the disc, which a disc's author means by
  // it: the folder that holds the program. On a disc in its drive that is
  // the drive's top; on a disc copied or unzipped into a folder, that folder.
  // So is any value made only of separators: "\\" joined to a name would
  // read as a share.
  if (!folder.empty() && folder.find_first_not_of("\\/") == std::string::npos) {
    folder = ExtractFileDir(system_.OwnPath());
  }
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

void TMessageForm::SourceOf(const std::string& source, std::string& folder, std::string& name) {
  folder = SourceFolder();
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
  // The sizing pass ran before the run (PlanCopies). Its sum is kept in 64
  // bits so that a product over 2 GiB still gets a sensible scale. The files
  // it found are the files to copy: one that has gone by now (a disc taken
  // out) is a failed copy.
  std::int64_t total = copy_total_;
  std::int64_t divisor = 1;
  if (total > kProgressMax) {
    divisor = total / (kProgressMax + 1) + 1;
    total = kProgressMax;
  }
  ui_.SetProgressMax(static_cast<int>(total));
  log_.Line("progress max " + std::to_string(total) + ", divisor " + std::to_string(divisor));
  std::int64_t progress = 0;
  for (std::size_t i = 0; i < s_.CopyList.size() && !s_.Cancelled; ++i) {
    int position = 1;
    NextField(s_.CopyList[i], ',', position);
    const std::string destination = ExpandMacros(NextField(s_.CopyList[i], ',', position));
    ui_.ProcessMessages();
    if (!system_.DirectoryExists(destination)) system_.ForceDirectories(destination);
    for (const FoundFile& f : copies_[i].files) {
      if (s_.Cancelled || !CopyPlannedFile(copies_[i], f, destination, divisor, progress)) break;
    }
  }
  ui_.SetCopyLabel("");
}

bool TMessageForm::CopyPlannedFile(const PlannedCopy& copy, const FoundFile& file,
                                   const std::string& destination, std::int64_t divisor,
                                   std::int64_t& progress) {
  SetCopyLabel(messages::kCopying + file.name);
  ui_.ProcessMessages();
  if (!CopyOneFile(file.name, copy.folder, destination)) {
    // A file that did not arrive ends the run as a cancel does, and says which.
    const std::string target = system_.DisplayPath(destination + "\\" + file.name);
    Box(BoxType::kError, BoxButtons::kOk, WithCause(messages::kCopyFailed + target));
    s_.Cancelled = true;
    return false;
  }
  progress += static_cast<std::int64_t>(file.size) / divisor;
  ui_.SetProgressPosition(static_cast<int>(progress));
  ui_.ProcessMessages();
  s_.InstalledFiles.push_back(system_.DisplayPath(destination + "\\" + file.name));
  return true;
}

bool TMessageForm::CopyOneFile(const std::string& name, const std::string& folder,
                               const std::string& destination) {
  const std::string to = destination + "\\" + name;
  const bool ok = system_.CopyFile(folder + "\\" + name, to);
  log_.Line((ok ? "copy " : "copy failed ") + system_.DisplayPath(folder + "\\" + name) + " -> " +
            system_.DisplayPath(to));
  return ok;
}

std::string TMessageForm::WithCause(const std::string& text) const {
  const std::string cause = system_.FailureText();
  return cause.empty() ? text : text + "\n" + cause;
}

void TMessageForm::RegistryFailure() {
  // The Windows text names the usual cause there (no right to write); a
  // system that knows the cause (a full disk, a store another program
  // holds) names it instead.
  const std::string cause = system_.FailureText();
  Box(BoxType::kError, BoxButtons::kOk,
      cause.empty() ? std::string(messages::kRegistryFailure)
                    : messages::kRegistryNotWritten + cause);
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
      if (NamesWholeRoot(key)) {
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
      if (!ok) return {Kind::kPlatform, WithCause(messages::kCannotSetValue + name)};
      log_.Line("registry value " + line);
    }
  }
  return {};
}

void TMessageForm::WriteConfigFile() {
  SetCopyLabel(messages::kConfigStep);
  if (s_.CfgName.empty()) return;
  const std::string path = ExpandMacros(s_.CfgName);
  const auto bytes = ConfigBytes();
  if (!bytes) {
    PlatformError(messages::kCannotWriteFile + system_.DisplayPath(path));
    return;
  }
  // Whole or not at all: a run stopped while writing it leaves no half file
  // that the next run would take for someone else's.
  if (!system_.WriteFileAtomically(path, *bytes)) {
    PlatformError(WithCause(messages::kCannotWriteFile + system_.DisplayPath(path)));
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
  const std::string folder = programs + "\\" + s_.Group + "\\" + name;
  // An install whose menu entry could not be made is no finished install.
  if (programs.empty() || !system_.ForceDirectories(folder) ||
      !CreateShortcut(s_.DestDir, target, name, s_.Group)) {
    PlatformError(WithCause(messages::kCannotMakeShortcut + system_.DisplayPath(folder)));
  }
}

bool TMessageForm::CreateShortcut(const std::string& dest_dir, const std::string& target,
                                  const std::string& name, const std::string& group) {
  const std::string programs = system_.GetSpecialFolder(SpecialFolder::kPrograms);
  if (programs.empty()) return false;
  const std::string folder = programs + "\\" + group + "\\" + name;
  const bool ok = system_.CreateShortcut(folder, name, dest_dir + "\\" + target, dest_dir, name);
  log_.Line((ok ? "shortcut " : "shortcut failed ") + system_.DisplayPath(folder) + " " + name);
  return ok;
}

void TMessageForm::MakeUnInstallData() {
  const std::string record_path = s_.DestDir + "\\" + s_.UnInstallName;
  // The record is updated, not replaced: keys of an earlier record stay.
  // One that cannot be read as text is replaced.
  EarlierRecord earlier = ReadEarlierRecord(system_, record_path, s_.Title);
  const auto values = RecordValues(earlier.record, earlier.trusted);
  for (const auto& [key, value] : values) {
    if (std::string refusal = RecordRefusal(value); !refusal.empty()) {
      PlatformError(refusal);
      return;
    }
  }
  if (!CopyUninstaller()) return;
  for (const auto& [key, value] : values) earlier.record.Write("SETUP", key, value);
  const auto bytes = EncodeProfile(system_, earlier.record);
  if (!bytes || !system_.WriteFileAtomically(record_path, *bytes)) {
    PlatformError(WithCause(messages::kCannotWriteFile + system_.DisplayPath(record_path)));
    return;
  }
  record_digest_ = system_.Sha256(*bytes);
  log_.Line("record " + system_.DisplayPath(record_path));
}

namespace {

// Appends the list as KEY1, KEY2, ... and then the entries of the same list
// in the earlier record that it does not hold and that `keep` accepts; ends
// the list with an empty value when the earlier record's list went on after it.
template <typename Keep>
void AddList(std::vector<std::pair<std::string, std::string>>& values, const std::string& key,
             std::vector<std::string> list, const Profile& earlier, Keep keep) {
  const std::size_t own = list.size();
  for (int n = 1;; ++n) {
    const auto old = earlier.Read("SETUP", key + std::to_string(n));
    if (!old || old->empty()) break;
    if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(own), *old) ==
            list.begin() + static_cast<std::ptrdiff_t>(own) &&
        keep(*old)) {
      list.push_back(*old);
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    values.emplace_back(key + std::to_string(i + 1), list[i]);
  }
  const std::string after = key + std::to_string(list.size() + 1);
  if (earlier.Read("SETUP", after)) values.emplace_back(after, "");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TMessageForm::RecordValues(const Profile& earlier,
                                                                            bool trusted) {
  std::vector<std::pair<std::string, std::string>> values = {{"TITLE", s_.Title},
                                                             {"GROUP", s_.Group}};
  // A file of an earlier install into this folder that is still there is
  // the product's too, though this disc does not have it any more. What an
  // earlier record names outside the folder, and its registry keys, are
  // carried over only when its entry vouches for it: this record will be.
  AddList(values, "COPY", s_.InstalledFiles, earlier, [&](const std::string& file) {
    return (trusted || InDestination(file)) && system_.FileExists(file);
  });
  AddList(values, "REG", s_.RegKeys, earlier, [&](const std::string&) { return trusted; });
  std::vector<std::string> removes;
  for (const std::string& folder : s_.RemoveList) {
    removes.push_back(system_.DisplayPath(ExpandMacros(folder)));
  }
  AddList(values, "REMOVE", removes, earlier,
          [&](const std::string& folder) { return trusted || InDestination(folder); });
  return values;
}

bool TMessageForm::CopyUninstaller() {
  const std::string windows = system_.WindowsDirectory();
  const std::string uninstaller = windows + "\\" + system_.UninstallerFileName();
  // Every product installed before relies on it: it is replaced whole or not at all.
  const bool copied = system_.ForceDirectories(windows) &&
                      system_.CopyFileAtomically(system_.OwnPath(), uninstaller);
  log_.Line((copied ? "uninstaller " : "uninstaller failed ") + system_.DisplayPath(uninstaller));
  if (!copied) PlatformError(WithCause(messages::kCopyFailed + system_.DisplayPath(uninstaller)));
  return copied;
}

void TMessageForm::WriteUninstallEntry() {
  const std::string key = UninstallEntryKey(s_.Title);
  const std::string uninstall_string =
      system_.DisplayPath(system_.WindowsDirectory() + "\\" + system_.UninstallerFileName()) +
      " \"" + system_.DisplayPath(s_.DestDir + "\\" + s_.UnInstallName) + "\"";
  if (!system_.RegCreateKey(RegRoot::kLocalMachine, key)) {
    RegistryFailure();
    return;
  }
  if (!system_.RegSetString(RegRoot::kLocalMachine, key, "DisplayName", s_.Title) ||
      !system_.RegSetString(RegRoot::kLocalMachine, key, "UninstallString", uninstall_string) ||
      !system_.RegSetString(RegRoot::kLocalMachine, key, kRecordDigestValue, record_digest_)) {
    const std::string text = WithCause(messages::kCannotSetValue + key);
    // An entry without its command is taken back.
    system_.RegDeleteTree(RegRoot::kLocalMachine, key);
    system_.RegFlush();
    PlatformError(text);
    return;
  }
  if (!system_.RegFlush()) {
    RegistryFailure();
    return;
  }
  log_.Line("registry uninstall entry " + uninstall_string);
}

void TMessageForm::ReportFinished() {
  ui_.HideCopy();
  ui_.BringApplicationToFront();
  s_.Installing = false;
  ui_.MessageBeep();
  finished_ = true;
  ShowForm(messages::kInstallCaption, messages::kInstallDone);
}

}  // namespace installer
