// The installer's dialogs drawn with FLTK on X11.
#pragma once

#include <memory>

#include "installer/core/ui.h"

namespace installer {

// Opens the display named by $DISPLAY and makes the four dialogs (the copy
// dialog's clip starts playing at once). Without a display the UI still
// works as the interface asks of one that cannot show anything: it ignores
// every call, and questions return the answer of Esc.
std::unique_ptr<IInstallerUi> MakeFltkUi();

}  // namespace installer
