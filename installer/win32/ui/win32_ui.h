// The installer's native Win32 dialogs: the main dialog, the navy backdrop,
// the copy dialog with its clip and progress bar, the message dialog, the
// standard message boxes and the shell's folder browser.
#pragma once

#include <memory>

#include "installer/core/ui.h"

namespace installer::win32 {

class Win32System;

// `instance` is the program's module handle (it holds the dialog resources
// and the clip "RESAVI"); `system` learns the main dialog as the owner of the
// shell's windows. Both must outlive the UI.
std::unique_ptr<IInstallerUi> MakeWin32Ui(void* instance, Win32System& system);

}  // namespace installer::win32
