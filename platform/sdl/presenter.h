// How the finished back surface reaches the window. Two ways, one chosen per
// machine when the window is made (TSdlDisplay): SDL's accelerated renderer,
// which lets the graphics card scale the picture, or the window's own
// surface filled by the game's own copy, which needs no OpenGL at all.
// Either one shows only what changed since the last frame.
#pragma once

#include "engine/surface.h"

namespace felohop {

class TPresenter {
 public:
  virtual ~TPresenter() = default;
  // Shows the surface's tiles written since the last call that differ from
  // the frame shown (the whole surface after Invalidate), then clears the
  // surface's changes. Shows nothing when nothing differs.
  virtual void Present(TSurface& surface) = 0;
  // Shows the last frame presented again over the whole window (it was
  // exposed, restored, resized). After Invalidate, or when the window's
  // pixels were lost, the frame is drawn in full from the back surface,
  // which outside a tick still holds it. Nothing before the first Present.
  virtual void Repaint() = 0;
  // The window changed size or mode: the next Present draws everything.
  virtual void Invalidate() = 0;
  // Where a mouse event's (x, y) lies on the display, in display pixels.
  virtual void EventToDisplay(int x, int y, int& displayX, int& displayY) const = 0;
  // The window point over display point (x, y), for moving the pointer.
  virtual void DisplayToWindow(int x, int y, int& windowX, int& windowY) const = 0;
  // Window pixels per display pixel.
  virtual double Scale() const = 0;
  // What presents, for the log: "window surface" or the renderer's name.
  virtual const char* Name() const = 0;
};

}  // namespace felohop
