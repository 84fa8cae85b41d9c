#include "installer/ui/fltk/x11_window.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace installer::fltk {
namespace {

// The layout of the _MOTIF_WM_HINTS property: five longs.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorTitle = 1L << 3;

// Sources of an activation request: 2 is "pager", which window managers
// honour without focus-stealing checks.
constexpr long kSourcePager = 2;

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

}  // namespace

void SetFrameWithoutButtons(Fl_Window& window, bool maximised) {
  if (!window.shown() || !fl_display) return;
  const Window xid = fl_xid(&window);
  long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove,
                   kMwmDecorBorder | kMwmDecorTitle, 0, 0};
  const Atom mwm = AtomNamed("_MOTIF_WM_HINTS");
  XWithdrawWindow(fl_display, xid, fl_screen);
  XSync(fl_display, False);
  XChangeProperty(fl_display, xid, mwm, mwm, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
  if (!maximised) {
    // A dialog frame: window managers leave out the iconify button.
    Atom type = AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG");
    XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
  } else {
    Atom state[2] = {AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT"),
                     AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ")};
    XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(state), 2);
  }
  XMapWindow(fl_display, xid);
  XSync(fl_display, False);
}

void Activate(Fl_Window& window) {
  if (!window.shown() || !fl_display) return;
  window.show();  // FLTK raises a window that is already shown
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = fl_xid(&window);
  e.xclient.message_type = AtomNamed("_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = kSourcePager;
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(fl_display);
}

}  // namespace installer::fltk
