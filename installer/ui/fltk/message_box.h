// The standard message box: caption (the core's table) and icon by type, the
// text (one line per line break), and Yes/No or OK buttons with their access
// keys.
#pragma once

#include <string>

#include "installer/core/ui.h"

namespace installer::fltk {

// Shows the box modally and returns the button pressed. Yes (or OK) is the
// default button; Esc and the window's close answer No (or OK).
BoxAnswer RunMessageBox(BoxType type, BoxButtons buttons, const std::string& text);

}  // namespace installer::fltk
