// Presenting through the window's own surface (on X11 a shared-memory
// image): the back surface is converted to the window's pixel format and
// enlarged in one pass, only where the frame changed, and only those
// rectangles are sent to the window. No OpenGL is loaded. The picture fills
// the window with its shape kept, enlarged by a whole number where that
// fills it exactly and by TSharpScaler elsewhere, or, in TScaleMode::Whole,
// only ever by whole numbers.
#pragma once

#include <SDL.h>

#include "platform/sdl/blit.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/present_choice.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/sharp_scale.h"

namespace felohop {

class TSurfacePresenter : public TPresenter {
 public:
  // SDL must not have been asked for the window's surface through a
  // renderer texture: TSdlDisplay sets SDL_HINT_FRAMEBUFFER_ACCELERATION to
  // "0" before the first one is made.
  TSurfacePresenter(SDL_Window* window, int width, int height,
                    TScaleMode scaleMode = TScaleMode::Sharp);
  ~TSurfacePresenter() override;
  TSurfacePresenter(const TSurfacePresenter&) = delete;
  TSurfacePresenter& operator=(const TSurfacePresenter&) = delete;

  void Present(TSurface& surface) override;
  void Repaint() override;
  void Invalidate() override { invalid_ = true; }
  void EventToDisplay(int x, int y, int& displayX, int& displayY) const override;
  void DisplayToWindow(int x, int y, int& windowX, int& windowY) const override;
  double Scale() const override { return static_cast<double>(placement_.Width) / width_; }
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
  TScaleMode scaleMode_;
  TFrameDiff diff_;
  const TSurface* shown_ = nullptr;  // the back surface last presented
  SDL_Surface* target_ = nullptr;    // the window's surface drawn last
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  TPixelTarget layout_;
  bool native_ = false;          // the window's format is one BlitToTarget writes
  SDL_Surface* view_ = nullptr;  // the back surface as an SDL surface, for other formats
  TPlacement placement_;
  TSharpScaler sharp_;  // laid out for placement_ when its Scale is 0
  bool invalid_ = true;
  std::vector<SDL_Rect> windowRects_;
};

}  // namespace felohop
