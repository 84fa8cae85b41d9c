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
constexpr long kNetWmStateAdd = 1;

Atom AtomNamed(const char* name) { return XInternAtom(fl_display, name, False); }

}  // namespace

void SetFrameWithoutButtons(Fl_Window& window, Frame frame) {
  if (!window.shown() || !fl_display) return;
  // Asked for before the window manager takes the window on, so that it
  // frames it so from the start.
  const Window xid = fl_xid(&window);
  long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove,
                   kMwmDecorBorder | kMwmDecorTitle, 0, 0};
  const Atom mwm = AtomNamed("_MOTIF_WM_HINTS");
  XChangeProperty(fl_display, xid, mwm, mwm, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
  if (frame == Frame::kDialog) {
    const Atom type = AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG");
    XChangeProperty(fl_display, xid, AtomNamed("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
  }
  XFlush(fl_display);
  // Once the window is exposed the window manager has taken it on and
  // follows state requests.
  window.wait_for_expose();
  if (frame == Frame::kMaximisedWindow) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = xid;
    e.xclient.message_type = AtomNamed("_NET_WM_STATE");
    e.xclient.format = 32;
    e.xclient.data.l[0] = kNetWmStateAdd;
    e.xclient.data.l[1] = static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT"));
    e.xclient.data.l[2] = static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ"));
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
  }
  XFlush(fl_display);
}

void KeepAbove(Fl_Window& dialog, Fl_Window& owner) {
  if (!dialog.shown() || !owner.shown() || !fl_display) return;
  XSetTransientForHint(fl_display, fl_xid(&dialog), fl_xid(&owner));
  XFlush(fl_display);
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
