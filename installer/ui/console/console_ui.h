// The UI of unattended runs (--silent): no dialogs; every message box and
// message dialog is written to an error stream, every question is answered
// No, and the start button is pressed once after start-up.
#pragma once

#include <ostream>
#include <string>

#include "installer/core/ui.h"

namespace installer {

class ConsoleUi final : public IInstallerUi {
 public:
  // `err` must outlive the UI.
  explicit ConsoleUi(std::ostream& err) : err_(err) {}

  void SetMainCaption(const std::string&) override {}
  void SetMessageLabel(const std::string&) override {}
  std::string GetDirEdit() override { return dir_edit_; }
  void SetDirEdit(const std::string& text) override { dir_edit_ = text; }
  void ShowMain() override { main_visible_ = true; }
  void HideMain() override { main_visible_ = false; }
  void CloseMain() override { closed_ = true; }
  void ShowBackdrop(const std::string&, const std::string&) override {}
  void ShowCopy() override {}
  void HideCopy() override {}
  void SetCopyLabel(const std::string&) override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void StopAnimation() override {}
  void ShowMessageForm(const std::string& caption, const std::string& text) override;
  BoxAnswer MessageBox(BoxType type, BoxButtons buttons, const std::string& text) override;
  void MessageBeep() override {}
  void BringApplicationToFront() override {}
  void BringToFront(Dialog) override {}
  void ProcessMessages() override {}
  void Run(IInstallerEvents& events) override;

 private:
  std::ostream& err_;
  std::string dir_edit_;
  bool main_visible_ = true;
  bool closed_ = false;
};

}  // namespace installer
