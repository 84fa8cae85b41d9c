// Presenting through SDL's accelerated renderer: the changed parts of the
// back surface go into a streaming texture, and the graphics card scales it
// to the window by the window surface's rule (blit.h, sharp_scale.h): the
// largest picture of the 4:3 shape that fits, whole numbers with nearest
// neighbour where they fill it exactly; elsewhere the texture is drawn a
// whole number of times larger into a second texture and that one is
// brought down to the picture's size with linear filtering ("sharp
// bilinear"). TScaleMode::Whole keeps to whole numbers.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/blit.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/present_choice.h"
#include "platform/sdl/presenter.h"

namespace felohop {

class TRendererPresenter : public TPresenter {
 public:
  // Makes an accelerated renderer for the window. Returns null, with the
  // reason in `why`, when there is none, or when `refuseSoftwareGl` is set
  // and the renderer's OpenGL runs on the processor (llvmpipe and the like),
  // where the window surface costs a fraction of the time.
  static std::unique_ptr<TRendererPresenter> Create(SDL_Window* window, int width, int height,
                                                    bool refuseSoftwareGl, TScaleMode scaleMode,
                                                    std::string& why);
  ~TRendererPresenter() override;
  TRendererPresenter(const TRendererPresenter&) = delete;
  TRendererPresenter& operator=(const TRendererPresenter&) = delete;

  void Present(TSurface& surface) override;
  void Repaint() override;
  void Invalidate() override { invalid_ = true; }
  void EventToDisplay(int x, int y, int& displayX, int& displayY) const override;
  void DisplayToWindow(int x, int y, int& windowX, int& windowY) const override;
  double Scale() const override;
  const char* Name() const override { return name_.c_str(); }

 private:
  TRendererPresenter(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                     TScaleMode scaleMode, std::string name)
      : renderer_(renderer),
        texture_(texture),
        width_(width),
        height_(height),
        scaleMode_(scaleMode),
        diff_(width, height),
        name_(std::move(name)) {}

  // Copies the rectangles of the surface into the texture.
  void Upload(const TSurface& surface, const std::vector<TRect>& rects);
  // Puts the texture on the screen, letterboxed.
  void Show();
  // The picture's place for the renderer's present output size; the
  // enlarged texture made or remade when the picture needs another.
  void Layout();
  // Window pixels per renderer output pixel (1 unless the system scales).
  double WindowPerOutput() const;

  SDL_Renderer* renderer_;
  SDL_Texture* texture_;  // the back surface, drawn with nearest neighbour
  int width_;             // of the back surface
  int height_;
  TScaleMode scaleMode_;
  TPlacement placement_;
  int outputWidth_ = -1;  // the output size placement_ was made for
  int outputHeight_ = -1;
  SDL_Texture* big_ = nullptr;  // the texture `bigScale_` times larger, drawn with linear filtering
  int bigScale_ = 0;
  bool bigStale_ = true;             // big_ does not hold the texture's present pixels
  const TSurface* shown_ = nullptr;  // the back surface last presented
  TFrameDiff diff_;
  std::string name_;
  bool invalid_ = true;
};

}  // namespace felohop
