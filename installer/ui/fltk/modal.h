// Placing and running the installer's windows.
#pragma once

class Fl_Window;

namespace installer::fltk {

// Moves the window so that its client area is centred on the first screen.
void CentreOnScreen(Fl_Window& window);

// Shows the window as a dialog frame without title-bar buttons (see
// RemoveTitleButtons); a shown window is only raised.
void ShowDialogWindow(Fl_Window& window);

// Shows the window modally and handles events until it is hidden.
void RunModal(Fl_Window& window);

}  // namespace installer::fltk
