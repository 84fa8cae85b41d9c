// Start-up, closing and the dialog events of the main dialog.
#include "installer/core/message_form.h"

#include <utility>

#include "installer/core/messages.h"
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
  const bool script_exists = !script_path.empty() && system_.FileExists(script_path);
  if (script_exists) {
    if (auto script = LoadProfile(system_, script_path)) ReadScript(*script);
  } else {
    log_.Line("no script");
  }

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

  if (s_.UnInstallMode) {
    ui_.HideMain();
    // A record that is missing, or that does not name the title and the
    // group, would point the removal of the Start-menu folder at the group
    // folder or the Programs folder itself: refuse it before anything goes.
    if (!script_exists || s_.Title.empty() || s_.Group.empty()) {
      record_unusable_ = true;
      Box(BoxType::kError, BoxButtons::kOk, messages::kRecordUnusable + script_path);
      return;
    }
    finished_ = RunUnInstall();
  } else {
    ui_.SetMainCaption(s_.Title + messages::kSetupSuffix);
    ui_.SetMessageLabel(messages::kChooseFolder);
    ui_.SetDirEdit(system_.DisplayPath(s_.DestDir));
  }
}

void TMessageForm::ReadScript(const Profile& script) {
  s_.Title = script.ReadString(kSection, "TITLE", "");
  // DestDir is still empty here, so "$" and "~" give nothing.
  s_.DestDir = ExpandMacros(script.ReadString(kSection, "DIR", ""));
  s_.SrcDir = ExpandMacros(script.ReadString(kSection, "SRC", "\\"));
  s_.Group = script.ReadString(kSection, "GROUP", "");
  s_.NeedDirectX = script.ReadInteger(kSection, "DIRECTX", 0);
  s_.UnInstallName = script.ReadString(kSection, "UNINSTALL", "");
  s_.CfgName = script.ReadString(kSection, "CFGNAME", "");
  s_.Execute = script.ReadString(kSection, "EXECUTE", "");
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
    std::string value = script.ReadString(kSection, name + std::to_string(n), "");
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
