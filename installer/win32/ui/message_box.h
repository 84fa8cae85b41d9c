// The standard message box with the installer's captions, icons and
// Japanese button texts on any language of Windows, and Esc answering No.
#pragma once

#include <string>

#include "installer/core/ui.h"

namespace installer::win32 {

// Shows the box modally over `owner` (may be null); `text` is UTF-8 with
// "\n" line breaks.
BoxAnswer ShowMessageBox(void* owner, BoxType type, BoxButtons buttons, const std::string& text);

}  // namespace installer::win32
