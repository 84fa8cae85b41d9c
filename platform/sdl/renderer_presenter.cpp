#include "platform/sdl/renderer_presenter.h"

#include <SDL_opengl.h>

#include <cstring>

#include "platform/sdl/present_choice.h"

namespace felohop {
namespace {

// The OpenGL renderer string of the renderer's context ("" when it has none).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  if (std::strncmp(info.name, "opengl", 6) != 0) return "";
  // SDL's OpenGL renderers leave their context current on this thread.
  using TGetString = const GLubyte*(APIENTRY*)(GLenum);
  auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::unique_ptr<TRendererPresenter> TRendererPresenter::Create(SDL_Window* window, int width,
                                                               int height, bool refuseSoftwareGl,
                                                               std::string& why) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    why = std::string("no accelerated renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::string name = std::string("renderer ") + (info.name ? info.name : "?");
  const std::string gl = GlRendererName(renderer);
  if (!gl.empty()) name += " (" + gl + ")";
  if (refuseSoftwareGl && IsSoftwareRasteriser(gl)) {
    why = "OpenGL runs on the processor (" + gl + ")";
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_Texture* texture = nullptr;
  if (SDL_RenderSetLogicalSize(renderer, width, height) == 0)
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (!texture) {
    why = std::string("the renderer cannot show the picture: ") + SDL_GetError();
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::unique_ptr<TRendererPresenter>(
      new TRendererPresenter(renderer, texture, width, height, std::move(name)));
}

TRendererPresenter::~TRendererPresenter() {
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

void TRendererPresenter::Present(TSurface& surface) {
  shown_ = &surface;
  const bool everything = invalid_;
  const std::vector<TRect>& rects = diff_.Update(surface, everything);
  surface.ClearChanges();
  invalid_ = false;
  if (rects.empty()) return;
  Upload(surface, rects);
  Show();
}

void TRendererPresenter::Upload(const TSurface& surface, const std::vector<TRect>& rects) {
  for (const TRect& r : rects) {
    const SDL_Rect area{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    SDL_UpdateTexture(texture_, &area, surface.Row(r.Top) + r.Left,
                      surface.Width() * static_cast<int>(sizeof(uint16_t)));
  }
}

void TRendererPresenter::Repaint() {
  if (!shown_) return;
  if (invalid_) {
    // The texture may have lost its pixels with the window's size or the
    // device: the whole last frame again.
    Upload(*shown_, {shown_->ClientRect()});
    invalid_ = false;
  }
  Show();
}

void TRendererPresenter::Show() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void TRendererPresenter::DisplayToWindow(int x, int y, int& windowX, int& windowY) const {
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &windowX,
                            &windowY);
}

double TRendererPresenter::Scale() const {
  float scaleX = 1;
  float scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return scaleX;
}

}  // namespace felohop
