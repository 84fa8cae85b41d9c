// The standard message box: caption and icon by type, the text (one line per
// line break), and Yes/No or OK buttons with their access keys.
#pragma once

#include <string>

#include "installer/core/ui.h"

namespace installer::fltk {

// The caption of each type: "警告", "ｴﾗｰ" or "確認".
const char* MessageBoxCaption(BoxType type);

// Shows the box modally and returns the button pressed. Yes (or OK) is the
// default button; Esc and the window's close answer No (or OK).
BoxAnswer RunMessageBox(BoxType type, BoxButtons buttons, const std::string& text);

}  // namespace installer::fltk
