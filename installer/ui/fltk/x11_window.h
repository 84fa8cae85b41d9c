// The few window-manager requests that FLTK 1.3 has no call for. Each takes
// a shown window and does nothing for a hidden one.
#pragma once

class Fl_Window;

namespace installer::fltk {

// What a window's frame is: a dialog (_NET_WM_WINDOW_TYPE_DIALOG), or a
// window shown maximised.
enum class Frame { kDialog, kMaximisedWindow };

// Keeps the caption bar but asks for no title-bar button and no window menu
// (Motif hints: border and title, move only); a window of fixed size also
// gets no maximise action. Waits until the window manager has taken the
// window on. (Some window managers keep buttons anyway: openbox keeps the
// close and minimise buttons of every dialog.)
void SetFrameWithoutButtons(Fl_Window& window, Frame frame);

// Keeps `dialog` above `owner` in the window manager's stacking, whichever of
// the two is active or clicked (WM_TRANSIENT_FOR, as the Win32 dialogs are
// owned by the backdrop).
void KeepAbove(Fl_Window& dialog, Fl_Window& owner);

// Raises the window and gives it the input focus through the window manager
// (_NET_ACTIVE_WINDOW), as a click on it would.
void Activate(Fl_Window& window);

}  // namespace installer::fltk
