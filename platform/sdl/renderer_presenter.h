// Presenting through SDL's accelerated renderer: the changed parts of the
// back surface go into a streaming texture, and the graphics card scales it
// to the window (letterboxed, keeping the 4:3 shape).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/frame_diff.h"
#include "platform/sdl/presenter.h"

namespace felohop {

class TRendererPresenter : public TPresenter {
 public:
  // Makes an accelerated renderer for the window. Returns null, with the
  // reason in `why`, when there is none, or when `refuseSoftwareGl` is set
  // and the renderer's OpenGL runs on the processor (llvmpipe and the like),
  // where the window surface costs a fraction of the time.
  static std::unique_ptr<TRendererPresenter> Create(SDL_Window* window, int width, int height,
                                                    bool refuseSoftwareGl, std::string& why);
  ~TRendererPresenter() override;
  TRendererPresenter(const TRendererPresenter&) = delete;
  TRendererPresenter& operator=(const TRendererPresenter&) = delete;

  void Present(TSurface& surface) override;
  void Repaint() override;
  void Invalidate() override { invalid_ = true; }
  // SDL has already turned the event's place into display coordinates.
  void EventToDisplay(int x, int y, int& displayX, int& displayY) const override {
    displayX = x;
    displayY = y;
  }
  void DisplayToWindow(int x, int y, int& windowX, int& windowY) const override;
  double Scale() const override;
  const char* Name() const override { return name_.c_str(); }

 private:
  TRendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                     std::string name)
      : renderer_(renderer), texture_(texture), diff_(width, height), name_(std::move(name)) {}

  // Copies the rectangles of the surface into the texture.
  void Upload(const TSurface& surface, const std::vector<TRect>& rects);
  // Puts the texture on the screen, letterboxed.
  void Show();

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  const TSurface* shown_ = nullptr;  // the back surface last presented
  TFrameDiff diff_;
  std::string name_;
  bool invalid_ = true;
};

}  // namespace felohop
