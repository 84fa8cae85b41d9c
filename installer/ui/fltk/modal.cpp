/*
 * Centres and shows windows; the modal run does both, activates the window and then handles events
 * until a callback hides it.
 */
#include "installer/ui/fltk/modal.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "installer/ui/fltk/x11_window.h"

namespace installer::fltk {

void CentreOnScreen(Fl_Window& window) {
  if (!fl_display) return;  // asking for the screen would try to open a display
  int x = 0, y = 0, w = 0, h = 0;
  Fl::screen_xywh(x, y, w, h, 0);
  window.position(x + (w - window.w()) / 2, y + (h - window.h()) / 2);
}

void ShowDialogWindow(Fl_Window& window) {
  // Read before show() changes it, so that the frame is set only when the window was not already
  // open.
  const bool was_shown = window.shown();
  window.show();
  if (!was_shown) SetFrameWithoutButtons(window, Frame::kDialog);
}

void RunModal(Fl_Window& window) {
  window.set_modal();
  CentreOnScreen(window);
  ShowDialogWindow(window);
  Activate(window);
  while (window.shown()) Fl::wait();
}

}  // namespace installer::fltk
