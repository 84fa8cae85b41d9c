/*
 * Plays the person at the installer's dialogs without opening a window. The setters called by the
 * installer keep the latest value in public fields and append a line to `record`, while Run drives
 * the other direction by feeding queued actions into IInstallerEvents. SetCopyLabel can arm a
 * cancel or a close, and ProcessMessages delivers it later. That delivery works only while Run is
 * executing, because Run lends `events_` and takes it back at the end.
 */
#include "installer/ui/scripted/scripted_ui.h"

#include <utility>

namespace installer {

std::vector<std::string> ScriptedUi::Messages() const {
  std::vector<std::string> out;
  for (const std::string& line : record) {
    // rfind with position 0 matches only at the start, so a "label ..." line that merely contains
    // "box " is left out.
    if (line.rfind("box ", 0) == 0 || line.rfind("message ", 0) == 0) out.push_back(line);
  }
  return out;
}

void ScriptedUi::SetMainCaption(const std::string& text) {
  main_caption = text;
  record.push_back("caption " + text);
}

void ScriptedUi::SetMessageLabel(const std::string& text) {
  message_label = text;
  record.push_back("main label " + text);
}

void ScriptedUi::SetDirEdit(const std::string& text) {
  dir_edit = text;
  record.push_back("folder box " + text);
}

void ScriptedUi::ShowMain() {
  main_visible = true;
  record.push_back("show main");
}

void ScriptedUi::HideMain() {
  main_visible = false;
  record.push_back("hide main");
}

void ScriptedUi::CloseMain() {
  main_closed = true;
  record.push_back("close main");
}

void ScriptedUi::ShowBackdrop(const std::string& caption, const std::string& title) {
  record.push_back("backdrop " + caption + " / " + title);
}

void ScriptedUi::ShowCopy() { record.push_back("show copy"); }
void ScriptedUi::HideCopy() { record.push_back("hide copy"); }

void ScriptedUi::SetCopyLabel(const std::string& text) {
  copy_label = text;
  record.push_back("label " + text);
  // Only a flag is set here, so the installer is not re-entered in the middle of a label update.
  // Emptying the trigger means the same label set again does not arm it twice; an empty trigger
  // never matches.
  if (!cancel_after_label.empty() && text == cancel_after_label) {
    cancel_pending_ = true;
    cancel_after_label.clear();
  }
  if (!close_after_label.empty() && text == close_after_label) {
    close_pending_ = true;
    close_after_label.clear();
  }
}

void ScriptedUi::SetProgressMax(int max) {
  progress_max = max;
  record.push_back("progress max " + std::to_string(max));
}

void ScriptedUi::SetProgressPosition(int position) {
  progress_position = position;
  record.push_back("progress " + std::to_string(position));
}

void ScriptedUi::StopAnimation() {
  animation_running = false;
  record.push_back("stop animation");
}

void ScriptedUi::ShowMessageForm(const std::string& caption, const std::string& text) {
  record.push_back("message " + caption + ": " + text);
}

BoxAnswer ScriptedUi::MessageBox(BoxType type, BoxButtons buttons, const std::string& text) {
  // Indexed by the enumerator's value, so the order must follow BoxType and a new type needs an
  // entry here.
  static constexpr const char* kTypes[] = {"warning", "error", "confirmation"};
  record.push_back(std::string("box ") + kTypes[static_cast<int>(type)] + ": " + text);
  if (buttons == BoxButtons::kOk) return BoxAnswer::kOk;
  if (answers.empty()) {
    record.push_back("unanswered");
    return BoxAnswer::kNo;
  }
  const BoxAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedUi::MessageBeep() { record.push_back("beep"); }
void ScriptedUi::BringApplicationToFront() { record.push_back("to front"); }

void ScriptedUi::BringToFront(Dialog dialog) {
  record.push_back(dialog == Dialog::kCopy ? "front copy" : "front main");
}

void ScriptedUi::ProcessMessages() {
  // The flag drops before the callback, so a nested ProcessMessages inside the handler cannot
  // press again. With no `events_` the request stays pending.
  if (cancel_pending_ && events_ != nullptr) {
    cancel_pending_ = false;
    record.push_back("press copy cancel");
    events_->CopyCancelButtonClick();
  }
  if (close_pending_ && events_ != nullptr) {
    close_pending_ = false;
    record.push_back("window close");
    // A refused close leaves the main dialog open, and the request is spent either way.
    if (events_->FormCloseQuery()) CloseMain();
  }
}

void ScriptedUi::Run(IInstallerEvents& events) {
  events_ = &events;
  events.FormShow();
  // FormShow may already have closed the main dialog, in which case no action runs. Running out of
  // actions also ends the loop, even with the dialog still open.
  while (!main_closed && !actions.empty()) {
    Action action = std::move(actions.front());
    // Removed before it is called, so an action may itself add to `actions`.
    actions.pop_front();
    action(events, *this);
  }
  events_ = nullptr;
}

ScriptedUi::Action ScriptedUi::TypeFolder(std::string text) {
  // Writes the field directly instead of calling SetDirEdit, so `record` shows "folder box" only
  // for changes made by the installer.
  return [text = std::move(text)](IInstallerEvents&, ScriptedUi& ui) { ui.dir_edit = text; };
}

ScriptedUi::Action ScriptedUi::PressStart() {
  return [](IInstallerEvents& events, ScriptedUi& ui) {
    ui.record.push_back("press start");
    events.OkButtonClick();
  };
}

ScriptedUi::Action ScriptedUi::PressCancel() {
  return [](IInstallerEvents& events, ScriptedUi& ui) {
    ui.record.push_back("press cancel");
    events.CancelButtonClick();
  };
}

}  // namespace installer
