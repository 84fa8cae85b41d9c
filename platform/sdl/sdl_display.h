// The display on SDL2: one window that is desktop full screen (the 640 x 480
// picture scaled to fit and letterboxed, no mode switch) or a 640 x 480
// window, a 16-bit back surface streamed to the renderer, and a pointer.
// The window is made once and only switched between the two modes; SDL keeps
// its windowed place and size while it is full screen and puts them back.
//
// Where the system cannot move the pointer (full screen here, Wayland
// always) the display runs SDL's relative mouse mode and keeps a virtual
// pointer of its own that the game can place anywhere; elsewhere it moves the
// system pointer.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/platform.h"
#include "platform/sdl/virtual_pointer.h"

namespace felohop {

class TSdlDisplay : public IDisplay {
 public:
  // SDL's video subsystem must be initialised.
  TSdlDisplay();
  ~TSdlDisplay() override;
  TSdlDisplay(const TSdlDisplay&) = delete;
  TSdlDisplay& operator=(const TSdlDisplay&) = delete;

  bool Initialize(bool fullScreen) override;
  void Finalize() override;
  bool CanDraw() const override { return started_; }
  TSurface& Surface() override { return surface_; }
  void Flip() override;
  void SetCaption(std::string_view caption) override;
  void ShowPointer(bool show) override;
  void SetPointerPos(int x, int y) override;
  int PointerX() const override { return pointer_.X(); }
  int PointerY() const override { return pointer_.Y(); }

  // Applies a mouse-motion event to the pointer and gives its new place in
  // display coordinates.
  void PointerMotion(const SDL_MouseMotionEvent& motion, int& x, int& y);
  bool RelativePointer() const { return relative_; }
  SDL_Window* Window() const { return window_; }
  // Why the last Initialize failed.
  const std::string& LastError() const { return lastError_; }

 private:
  bool CreateWindow(bool fullScreen);
  void DestroyWindow();
  void UsePointerMode(bool fullScreen);

  TSurface surface_{640, 480};
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool started_ = false;
  bool fullScreen_ = false;
  bool relative_ = false;
  TVirtualPointer pointer_;
  std::string lastError_;
};

}  // namespace felohop
