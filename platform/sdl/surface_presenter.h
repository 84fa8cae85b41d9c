// Presenting through the window's own surface (on X11 a shared-memory
// image): the back surface is converted to the window's pixel format and
// enlarged by a whole number in one pass, only where the frame changed, and
// only those rectangles are sent to the window. No OpenGL is loaded.
#pragma once

#include <SDL.h>

#include "platform/sdl/blit.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/presenter.h"

namespace felohop {

class TSurfacePresenter : public TPresenter {
 public:
  // SDL must not have been asked for the window's surface through a
  // renderer texture: TSdlDisplay sets SDL_HINT_FRAMEBUFFER_ACCELERATION to
  // "0" before the first one is made.
  TSurfacePresenter(SDL_Window* window, int width, int height);
  ~TSurfacePresenter() override;
  TSurfacePresenter(const TSurfacePresenter&) = delete;
  TSurfacePresenter& operator=(const TSurfacePresenter&) = delete;

  void Present(TSurface& surface) override;
  void Repaint() override;
  void Invalidate() override { invalid_ = true; }
  void EventToDisplay(int x, int y, int& displayX, int& displayY) const override;
  void DisplayToWindow(int x, int y, int& windowX, int& windowY) const override;
  double Scale() const override { return placement_.Scale; }
  const char* Name() const override { return "window surface"; }

 private:
  // The window's surface now, laid out anew when it is not the one drawn last.
  SDL_Surface* Target();
  // Draws the rectangles of the surface (in its pixels) into the window's
  // surface and sends them to the window.
  void Show(SDL_Surface* target, const TSurface& surface, const std::vector<TRect>& rects);

  SDL_Window* window_;
  int width_;  // of the back surface
  int height_;
  TFrameDiff diff_;
  const TSurface* shown_ = nullptr;  // the back surface last presented
  SDL_Surface* target_ = nullptr;    // the window's surface drawn last
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  TPixelTarget layout_;
  bool native_ = false;          // the window's format is one BlitToTarget writes
  SDL_Surface* view_ = nullptr;  // the back surface as an SDL surface, for other formats
  TPlacement placement_;
  bool invalid_ = true;
  std::vector<SDL_Rect> windowRects_;
};

}  // namespace felohop
