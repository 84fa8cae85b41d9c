// A UI for tests: it answers each question from a list, runs a list of user
// actions, and records every message, dialog and label change in order.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "installer/core/ui.h"

namespace installer {

class ScriptedUi final : public IInstallerUi {
 public:
  // An action of the person while the main dialog waits.
  using Action = std::function<void(IInstallerEvents&, ScriptedUi&)>;

  // Answers for the Yes/No boxes, in order (OK boxes need none). When they
  // run out, a question is answered No, as Esc would, and "unanswered" is recorded.
  std::deque<BoxAnswer> answers;
  // Actions run one after another by Run after FormShow, while the main dialog is open.
  std::deque<Action> actions;
  // When CopyLabel becomes this text, the next ProcessMessages presses the
  // copy dialog's cancel button (once).
  std::string cancel_after_label;
  // When CopyLabel becomes this text, the next ProcessMessages asks to close
  // the program as the window system does (once).
  std::string close_after_label;

  // Everything that happened, one line each: "box error: text", "message
  // caption: text", "label text", "progress max N", "show copy", ...
  std::vector<std::string> record;
  // Only the message boxes and message dialogs, as in `record`.
  std::vector<std::string> Messages() const;

  std::string dir_edit;
  std::string main_caption;
  std::string message_label;
  std::string copy_label = "CopyLabel";
  int progress_max = 100;
  int progress_position = 0;
  bool main_visible = true;
  bool main_closed = false;
  bool animation_running = true;

  void SetMainCaption(const std::string& text) override;
  void SetMessageLabel(const std::string& text) override;
  std::string GetDirEdit() override { return dir_edit; }
  void SetDirEdit(const std::string& text) override;
  void ShowMain() override;
  void HideMain() override;
  void CloseMain() override;
  void ShowBackdrop(const std::string& caption, const std::string& title) override;
  void ShowCopy() override;
  void HideCopy() override;
  void SetCopyLabel(const std::string& text) override;
  void SetProgressMax(int max) override;
  void SetProgressPosition(int position) override;
  void StopAnimation() override;
  void ShowMessageForm(const std::string& caption, const std::string& text) override;
  BoxAnswer MessageBox(BoxType type, BoxButtons buttons, const std::string& text) override;
  void MessageBeep() override;
  void BringApplicationToFront() override;
  void BringToFront(Dialog dialog) override;
  void ProcessMessages() override;
  void Run(IInstallerEvents& events) override;

  // Actions for `actions`.
  static Action TypeFolder(std::string text);
  static Action PressStart();
  static Action PressCancel();

 private:
  IInstallerEvents* events_ = nullptr;
  bool cancel_pending_ = false;
  bool close_pending_ = false;
};

}  // namespace installer
