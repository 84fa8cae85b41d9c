/*
 * Shows the back surface through SDL's accelerated renderer. Present has diff_ find the changed
 * rectangles, Upload copies them into a streaming texture of the surface's size, and Show draws
 * that texture at the placement Layout works out from the output size. When the picture is no
 * whole multiple of the surface, the texture is first enlarged by a whole number into big_, which
 * is then scaled linearly to its final size. The mouse conversions use the same placement, so they
 * match the picture last laid out.
 */
#include "platform/sdl/renderer_presenter.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/present_choice.h"

namespace felohop {
namespace {

// The OpenGL renderer string of the renderer's context ("" when it has none).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  // The prefix also takes in SDL's "opengles" and "opengles2"; a renderer of another kind, such as
  // Direct3D, gives "".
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
                                                               TScaleMode scaleMode,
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
    // A window can have just one renderer, so this one must go before the caller tries another way
    // to present.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  if (!texture) {
    why = std::string("the renderer cannot show the picture: ") + SDL_GetError();
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::unique_ptr<TRendererPresenter>(
      new TRendererPresenter(renderer, texture, width, height, scaleMode, std::move(name)));
}

// The textures go first: destroying the renderer frees those it still has, and their pointers
// would then dangle.
TRendererPresenter::~TRendererPresenter() {
  if (big_) SDL_DestroyTexture(big_);
  SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

void TRendererPresenter::Layout() {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  if (w == outputWidth_ && h == outputHeight_) return;
  outputWidth_ = w;
  outputHeight_ = h;
  placement_ = scaleMode_ == TScaleMode::Whole ? CentredPlacement(width_, height_, w, h)
                                               : FilledPlacement(width_, height_, w, h);
  // Rounded up, so that big_ is at least as wide as the picture. For a 640-wide surface shown 1024
  // wide, (1024 + 639) / 640 gives 2: big_ is 1280 wide and is shrunk to 1024. 0 means that no
  // big_ is needed.
  const int wanted =
      placement_.Scale > 0 ? 0 : std::max(1, (placement_.Width + width_ - 1) / width_);
  if (wanted == bigScale_) return;
  if (big_) SDL_DestroyTexture(big_);
  big_ = nullptr;
  // Set even if the creation below fails, so that it is not tried again until another factor is
  // wanted.
  bigScale_ = wanted;
  bigStale_ = true;
  if (wanted == 0) return;
  big_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_TARGET,
                           width_ * wanted, height_ * wanted);
  // Without render targets the texture itself is drawn, nearest neighbour:
  // sharp, if unevenly.
  if (big_) SDL_SetTextureScaleMode(big_, SDL_ScaleModeLinear);
}

void TRendererPresenter::Present(TSurface& surface) {
  // The pointer is kept for Repaint, not a copy, so the surface must outlive its use there.
  shown_ = &surface;
  const bool everything = invalid_;
  const std::vector<TRect>& rects = diff_.Update(surface, everything);
  // Cleared only after Update has read the changes. The rectangles stay valid, since they lie in
  // diff_'s own buffer until its next Update.
  surface.ClearChanges();
  invalid_ = false;
  if (rects.empty()) return;
  Upload(surface, rects);
  Show();
}

void TRendererPresenter::Upload(const TSurface& surface, const std::vector<TRect>& rects) {
  bigStale_ = true;
  for (const TRect& r : rects) {
    const SDL_Rect area{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
    // The pitch is that of a whole surface row, which lets SDL step from one row of the rectangle
    // to the next.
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
  // Comes first because it may move the placement and replace big_.
  Layout();
  SDL_Texture* shown = texture_;
  if (big_) {
    // If the target cannot be set, big_ stays stale: this frame is drawn from texture_ and the
    // next Show tries again.
    if (bigStale_ && SDL_SetRenderTarget(renderer_, big_) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      bigStale_ = false;
    }
    if (!bigStale_) shown = big_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Cleared for each frame, as the back buffer's content is undefined after a present; this also
  // paints the borders black.
  SDL_RenderClear(renderer_);
  const SDL_Rect into{placement_.X, placement_.Y, placement_.Width, placement_.Height};
  SDL_RenderCopy(renderer_, shown, nullptr, &into);
  SDL_RenderPresent(renderer_);
}

// Window points per output pixel, which differ on a high-density screen: a window 1280 points wide
// with 2560 output pixels gives 0.5, and an event at x = 100 then lies at output pixel 200. The
// ratio of the widths serves both axes.
double TRendererPresenter::WindowPerOutput() const {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(SDL_RenderGetWindow(renderer_), &windowWidth, &windowHeight);
  return outputWidth_ > 0 && windowWidth > 0 ? static_cast<double>(windowWidth) / outputWidth_
                                             : 1.0;
}

void TRendererPresenter::EventToDisplay(int x, int y, int& displayX, int& displayY) const {
  const double ratio = WindowPerOutput();
  WindowToSurface(placement_, width_, height_, static_cast<int>(x / ratio),
                  static_cast<int>(y / ratio), displayX, displayY);
}

void TRendererPresenter::DisplayToWindow(int x, int y, int& windowX, int& windowY) const {
  SurfaceToWindow(placement_, width_, height_, x, y, windowX, windowY);
  const double ratio = WindowPerOutput();
  windowX = static_cast<int>(windowX * ratio);
  windowY = static_cast<int>(windowY * ratio);
}

double TRendererPresenter::Scale() const {
  return static_cast<double>(placement_.Width) / width_ * WindowPerOutput();
}

}  // namespace felohop
