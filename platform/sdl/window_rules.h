// What the system lets the display do with its window and the pointer. A
// desktop lets the game cover the screen, resize its window and hold or move
// the system's pointer (platform/sdl/window_rules.cpp). A browser's page lets
// a program do none of these unless the player's own gesture asks for it
// (platform/web/window_rules.cpp): there the canvas keeps the picture's size,
// the page fits it to the browser's window and offers full screen with a
// button, and the pointer is the display's own, moved by the mouse's and the
// finger's motion as a relative mouse moves it.
#pragma once

namespace felohop {

struct TWindowRules {
  bool FullScreen;     // the window may cover the screen (the game's full screen)
  bool Resizable;      // the player may resize the window
  bool SystemPointer;  // the system's pointer may be moved and held (relative mouse mode)
  // Choosing for the machine may pick SDL's accelerated renderer. A page's
  // canvas is enlarged by the browser, and its 2D canvas keeps the 33 ms tick
  // where WebGL runs on the processor (headless chromium: 23 frames a
  // second through WebGL, 60 through the 2D canvas).
  bool GpuWhenChosen;
};

TWindowRules WindowRules();

}  // namespace felohop
