// The few window-manager requests that FLTK 1.3 has no call for. Each takes
// a shown window and does nothing for a hidden one.
#pragma once

class Fl_Window;

namespace installer::fltk {

// Keeps the caption bar but takes away every title-bar button and the window
// menu (Motif hints: border and title, move only); with `maximised`, the
// window is maximised. Waits until the window manager has taken the window
// on. (Some window managers, openbox among them, keep their buttons anyway.)
void SetFrameWithoutButtons(Fl_Window& window, bool maximised = false);

// Raises the window and gives it the input focus through the window manager
// (_NET_ACTIVE_WINDOW), as a click on it would.
void Activate(Fl_Window& window);

}  // namespace installer::fltk
