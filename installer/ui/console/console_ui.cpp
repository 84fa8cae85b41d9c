#include "installer/ui/console/console_ui.h"

#include "installer/core/messages.h"

namespace installer {

void ConsoleUi::ShowMessageForm(const std::string& caption, const std::string& text) {
  err_ << caption << ": " << text << '\n';
}

BoxAnswer ConsoleUi::MessageBox(BoxType type, BoxButtons buttons, const std::string& text) {
  err_ << messages::BoxCaption(type) << ": " << text << '\n';
  if (buttons == BoxButtons::kOk) return BoxAnswer::kOk;
  err_ << "  -> いいえ\n";
  return BoxAnswer::kNo;
}

void ConsoleUi::Run(IInstallerEvents& events) {
  events.FormShow();
  // The main dialog waits for its start button: press it once. A check
  // that refuses the folder leaves the dialog open, and the run ends there.
  if (!closed_ && main_visible_) events.OkButtonClick();
}

}  // namespace installer
