// Start-up, closing and the dialog events of the main dialog.
#include "installer/core/message_form.h"

#include <utility>

#include "installer/core/messages.h"
#include "installer/core/path_rules.h"
#include "installer/core/profile.h"
#include "installer/core/text.h"

namespace installer {

namespace {
constexpr char kSection[] = "SETUP";
constexpr int kPc98KeyboardFirst = 0x0D01;
constexpr int kPc98KeyboardLast = 0x0D04;
}  // namespace

TMessageForm::TMessageForm(ISystem& system, IInstallerUi& ui, StepLog& log,
                           MessageFormOptions options)
    : system_(system), ui_(ui), log_(log), options_(std::move(options)) {}

void TMessageForm::FormCreate() {
  s_.Installing = false;
  s_.Cancelled = false;
  const std::string own_path = system_.OwnPath();
  s_.UnInstallMode = !SameText(ExtractFileName(own_path), system_.InstallerFileName());
  s_.WinDrive = system_.WindowsDrive();
  const SourceLocation source = system_.Source();
  s_.SourceRoot = source.root;
  s_.NetworkSource = source.network;

  std::string script_path;
  if (s_.UnInstallMode) {
    if (!options_.arguments.empty()) script_path = options_.arguments.front();
  } else {
    script_path = ExtractFileDir(own_path) + "\\setup.ini";
  }
  log_.Line((s_.UnInstallMode ? "uninstall, record: " : "install, script: ") +
            system_.DisplayPath(script_path));
  // A device name is no file: a record "named" CON is not read from the console.
  const bool script_exists = !script_path.empty() &&
                             !IsReservedName(ExtractFileName(script_path)) &&
                             system_.FileExists(script_path);
  const std::string refusal = LoadScript(script_path, script_exists);
  AskPc98();
  if (s_.UnInstallMode) {
    StartUnInstall(script_path, script_exists, refusal);
  } else {
    StartInstall(refusal);
  }
}

std::string TMessageForm::LoadScript(const std::string& path, bool exists) {
  if (!exists) {
    log_.Line("no script");
    return {};
  }
  int bad_line = 0;
  if (auto script = LoadProfile(system_, path, &bad_line)) {
    ReadScript(*script);
  } else if (bad_line > 0) {
    // One line in another encoding would garble every name read after it.
    return messages::kBadText + system_.DisplayPath(path) + " " + std::to_string(bad_line) +
           messages::kLineSuffix;
  }
  return {};
}

void TMessageForm::AskPc98() {
  s_.PC98Mode = false;
  if (s_.PC98Check) {
    const int keyboard = system_.KeyboardSubtype();
    // A PC-9821 keyboard, or a Windows folder on drive A:, means a PC-9821.
    s_.PC98Mode =
        (keyboard >= kPc98KeyboardFirst && keyboard <= kPc98KeyboardLast) || s_.WinDrive == "A";
  }
  if (s_.PC98Mode &&
      Box(BoxType::kConfirmation, BoxButtons::kYesNo, messages::kPc98Question) != BoxAnswer::kYes) {
    s_.PC98Mode = false;
  }
}

void TMessageForm::StartUnInstall(const std::string& record, bool exists, std::string refusal) {
  ui_.HideMain();
  // An uninstall stopped after its record went left no more than its
  // folder, empty: run again, it finishes that.
  if (refusal.empty() && !exists && RemoveFolderLeftEmpty(record)) {
    finished_ = true;
    return;
  }
  // A record that is missing, or that does not name the title and the
  // group, would point the removal of the Start-menu folder at the group
  // folder or the Programs folder itself; one whose names climb out of
  // their folders, or whose values were cut, names other things than the
  // install left: refuse it before anything goes.
  if (refusal.empty() && (!exists || s_.Title.empty() || s_.Group.empty())) {
    refusal = messages::kRecordUnusable + record;
  } else if (refusal.empty() && !UnusableValue().empty()) {
    refusal = messages::kRecordUnusable + record + "\n" + UnusableValue();
  } else if (refusal.empty() && !cut_keys_.empty()) {
    refusal = messages::kRecordUnusable + record + "\n" + cut_keys_.front();
  }
  if (!refusal.empty()) {
    record_unusable_ = true;
    Box(BoxType::kError, BoxButtons::kOk, refusal);
    return;
  }
  finished_ = RunUnInstall();
}

bool TMessageForm::RemoveFolderLeftEmpty(const std::string& record) {
  const std::string folder = ExtractFileDir(NormalisePath(system_.DisplayPath(record)));
  if (folder.empty() || !system_.DirectoryExists(folder)) return false;
  for (const FoundFile& f : system_.FindFiles(folder + "\\*.*")) {
    if (f.name != "." && f.name != "..") return false;
  }
  if (system_.RemoveDirectoryBelow(ExtractFileDir(folder), folder) != Removal::kRemoved) {
    return false;
  }
  log_.Line("remove folder " + folder + " (its record was already gone)");
  return true;
}

void TMessageForm::StartInstall(std::string refusal) {
  if (refusal.empty() && !UnusableValue().empty()) {
    refusal = messages::kScriptUnusable + UnusableValue();
  }
  if (!refusal.empty()) {
    // Said before anything is shown or written; the program then ends.
    script_refused_ = true;
    Box(BoxType::kError, BoxButtons::kOk, refusal);
    return;
  }
  ui_.SetMainCaption(s_.Title + messages::kSetupSuffix);
  ui_.SetMessageLabel(messages::kChooseFolder);
  ui_.SetDirEdit(system_.DisplayPath(s_.DestDir));
}

std::string TMessageForm::UnusableValue() const {
  // Names: of the menu's group folder, the product's folder in it (also a
  // registry key's name), the shortcut's folder and the record's file.
  auto bad_name = [](const std::string& v) { return !IsNameBelow(v) || HasReservedPart(v); };
  if (!s_.Group.empty() && bad_name(s_.Group)) return "GROUP=" + s_.Group;
  if (!s_.Title.empty() && bad_name(s_.Title)) return "TITLE=" + s_.Title;
  if (s_.UnInstallMode) return {};
  if (!s_.UnInstallName.empty() &&
      (!IsPlainName(s_.UnInstallName) || HasReservedPart(s_.UnInstallName))) {
    return "UNINSTALL=" + s_.UnInstallName;
  }
  if (!s_.StartList.empty()) {
    int position = 1;
    const std::string target = NextField(s_.StartList.front(), ',', position);
    const std::string name = NextField(s_.StartList.front(), ',', position);
    if ((!name.empty() && bad_name(name)) || HasReservedPart(target)) {
      return "START1=" + s_.StartList.front();
    }
  }
  // A path: it may start anywhere, but not climb.
  if (HasParentPart(s_.CfgName) || HasReservedPart(s_.CfgName)) return "CFGNAME=" + s_.CfgName;
  // The folders the files go into and the folders the uninstall removes.
  for (std::size_t i = 0; i < s_.CopyList.size(); ++i) {
    int position = 1;
    NextField(s_.CopyList[i], ',', position);
    if (HasReservedPart(NextField(s_.CopyList[i], ',', position))) {
      return "COPY" + std::to_string(i + 1) + "=" + s_.CopyList[i];
    }
  }
  for (std::size_t i = 0; i < s_.RemoveList.size(); ++i) {
    if (HasReservedPart(s_.RemoveList[i])) {
      return "REMOVE" + std::to_string(i + 1) + "=" + s_.RemoveList[i];
    }
  }
  return {};
}

std::string TMessageForm::ReadValue(const Profile& script, const std::string& key,
                                    const std::string& fallback) {
  if (script.IsCut(kSection, key)) cut_keys_.push_back(key);
  return script.ReadString(kSection, key, fallback);
}

void TMessageForm::ReadScript(const Profile& script) {
  s_.Title = ReadValue(script, "TITLE", "");
  // DestDir is still empty here, so "$" and "~" give nothing.
  s_.DestDir = ExpandMacros(ReadValue(script, "DIR", ""));
  s_.SrcDir = ExpandMacros(ReadValue(script, "SRC", "\\"));
  s_.Group = ReadValue(script, "GROUP", "");
  s_.NeedDirectX = script.ReadInteger(kSection, "DIRECTX", 0);
  s_.UnInstallName = ReadValue(script, "UNINSTALL", "");
  s_.CfgName = ReadValue(script, "CFGNAME", "");
  s_.Execute = ReadValue(script, "EXECUTE", "");
  s_.RequiredMB = script.ReadInteger(kSection, "SIZE", 0);
  if (s_.NetworkSource && script.ReadBool(kSection, "NETWORK", false)) s_.NetworkSource = false;
  s_.PC98Check = script.ReadBool(kSection, "PC9821", false);
  ReadList(script, "COPY", s_.CopyList);
  ReadList(script, "REG", s_.RegList);
  ReadList(script, "START", s_.StartList);
  ReadList(script, "CFG", s_.CfgList);
  ReadList(script, "REMOVE", s_.RemoveList);
}

void TMessageForm::ReadList(const Profile& script, const std::string& name,
                            std::vector<std::string>& list) {
  for (int n = 1;; ++n) {
    std::string value = ReadValue(script, name + std::to_string(n), "");
    if (value.empty()) return;
    list.push_back(std::move(value));
  }
}

std::string TMessageForm::ExpandMacros(const std::string& value) {
  std::string result;
  for (std::size_t i = 0; i < value.size(); ++i) {
    switch (value[i]) {
      case '#':
        result += s_.WinDrive;
        break;
      case '@':
        result += s_.SourceRoot;
        // A root longer than a drive letter (a share, or a folder) takes no
        // drive colon, so "@:\X" names X at the top of the source either way.
        if (s_.SourceRoot.size() > 1 && i + 1 < value.size() && value[i + 1] == ':') ++i;
        break;
      case '$':
        result += s_.DestDir;
        break;
      case '~':
        result += system_.ShortPath(s_.DestDir);
        break;
      default:
        result += value[i];
    }
  }
  return result;
}

void TMessageForm::FormShow() {
  if (script_refused_) {
    Close();
    return;
  }
  if (s_.UnInstallMode) {
    if (!record_unusable_ && !options_.unattended) {
      ui_.MessageBeep();
      ShowForm(messages::kUninstallCaption, messages::kUninstallDone);
    }
    Close();
    return;
  }
  ui_.ShowBackdrop(s_.Title + messages::kSetupSuffix, s_.Title);
  if (s_.NetworkSource) OkButtonClick();
}

void TMessageForm::CancelButtonClick() {
  if (Box(BoxType::kWarning, BoxButtons::kYesNo, messages::kNotInstalledQuit) == BoxAnswer::kYes) {
    Close();
  }
}

void TMessageForm::CopyCancelButtonClick() {
  // Once the run has stopped (the closing question was answered No), the
  // cancel button is the only way left out: it asks to close again.
  if (run_over_) {
    Close();
    return;
  }
  if (Box(BoxType::kWarning, BoxButtons::kYesNo, messages::kNotInstalledQuit) == BoxAnswer::kYes) {
    s_.Cancelled = true;
    log_.Line("cancelled");
  }
}

bool TMessageForm::MayClose() {
  if (!s_.Installing) return true;
  // The question tests No: only No keeps the program open.
  return Box(BoxType::kWarning, BoxButtons::kYesNo, messages::kAbortRunning) != BoxAnswer::kNo;
}

bool TMessageForm::FormCloseQuery() {
  if (closed_) return true;
  if (!MayClose()) return false;
  // Closing in the middle of the copy ends the run before its next file.
  s_.Cancelled = true;
  FormClose();
  return true;
}

void TMessageForm::Close() {
  if (closed_ || !MayClose()) return;
  FormClose();
  ui_.CloseMain();
}

void TMessageForm::FormClose() {
  closed_ = true;
  // The run still walks its lists; it frees them when it returns.
  if (in_run_) return;
  log_.Line("close");
  s_.CopyList.clear();
  s_.RegList.clear();
  s_.StartList.clear();
  s_.RemoveList.clear();
  s_.InstalledFiles.clear();
  s_.RegKeys.clear();
  s_.CfgList.clear();
}

void TMessageForm::BackdropActivated() {
  ui_.BringToFront(s_.Installing ? Dialog::kCopy : Dialog::kMain);
}

BoxAnswer TMessageForm::Box(BoxType type, BoxButtons buttons, const std::string& text) {
  static constexpr const char* kTypeNames[] = {"warning", "error", "confirmation"};
  const BoxAnswer answer = ui_.MessageBox(type, buttons, text);
  static constexpr const char* kAnswerNames[] = {"yes", "no", "ok"};
  log_.Line(std::string("box ") + kTypeNames[static_cast<int>(type)] + ": " + text + " -> " +
            kAnswerNames[static_cast<int>(answer)]);
  return answer;
}

void TMessageForm::ShowForm(const std::string& caption, const std::string& text) {
  log_.Line("message " + caption + ": " + text);
  ui_.ShowMessageForm(caption, text);
}

void TMessageForm::SetCopyLabel(const std::string& text) {
  if (!text.empty()) log_.Line("step " + text);
  ui_.SetCopyLabel(text);
}

}  // namespace installer
