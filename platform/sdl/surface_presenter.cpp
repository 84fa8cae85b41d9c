/*
 * Copies a 16-bit back surface into the window's own SDL surface and sends the changed parts to
 * the screen. Present and Repaint both start with Target, which works out format and placement
 * again when SDL hands back a different surface. That sets invalid_, and whichever of the two
 * finds it set blackens the surface and draws over it through Show. The coordinate conversions use
 * the placement last laid out, so they follow a resize only after one of those calls.
 */
#include "platform/sdl/surface_presenter.h"

#include <algorithm>

namespace felohop {

TSurfacePresenter::TSurfacePresenter(SDL_Window* window, int width, int height,
                                     TScaleMode scaleMode)
    : window_(window),
      width_(width),
      height_(height),
      scaleMode_(scaleMode),
      diff_(width, height) {}

// Frees only the SDL wrapper, as the pixels belong to the back surface; target_ belongs to the
// window.
TSurfacePresenter::~TSurfacePresenter() {
  if (view_) SDL_FreeSurface(view_);
}

SDL_Surface* TSurfacePresenter::Target() {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return nullptr;
  // SDL makes a new surface whenever the window's size changes.
  if (target != target_ || target->w != targetWidth_ || target->h != targetHeight_) {
    // The size is compared besides the pointer because a new surface can land at the old one's
    // address.
    target_ = target;
    targetWidth_ = target->w;
    targetHeight_ = target->h;
    invalid_ = true;
    const SDL_PixelFormat& f = *target->format;
    const Uint32 rgb = f.Rmask | f.Gmask | f.Bmask;
    // Needs 8 bits a channel (no loss) and three masks that fill 24 adjoining bits: shifts 16, 8,
    // 0 give 0xFFFFFF and shifts 24, 16, 8 give 0xFFFFFF00. RGB565 is the other format drawn
    // without SDL's blitter.
    native_ = (f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 &&
               rgb == 0xFFFFFFu << (std::min({f.Rshift, f.Gshift, f.Bshift}))) ||
              target->format->format == SDL_PIXELFORMAT_RGB565;
    layout_.BytesPerPixel = f.BytesPerPixel;
    layout_.RedShift = f.Rshift;
    layout_.GreenShift = f.Gshift;
    layout_.BlueShift = f.Bshift;
    layout_.FixedBits = f.Amask;
    layout_.Width = target->w;
    layout_.Height = target->h;
    placement_ = scaleMode_ == TScaleMode::Whole
                     ? CentredPlacement(width_, height_, target->w, target->h)
                     : FilledPlacement(width_, height_, target->w, target->h);
    if (placement_.Scale == 0) sharp_.Layout(width_, height_, placement_);
  }
  return target;
}

void TSurfacePresenter::Present(TSurface& surface) {
  SDL_Surface* target = Target();
  if (!target) return;  // the changes wait for a window that can be drawn
  // Only the address is kept, so the surface must outlive any later Repaint.
  shown_ = &surface;
  // Read after Target, which may just have set it, and kept because the flag is cleared below.
  const bool everything = invalid_;
  const std::vector<TRect>& rects = diff_.Update(surface, everything);
  surface.ClearChanges();
  if (everything) {
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the letterbox
    invalid_ = false;
  }
  Show(target, surface, rects);
}

void TSurfacePresenter::Show(SDL_Surface* target, const TSurface& surface,
                             const std::vector<TRect>& rects) {
  if (rects.empty()) return;
  windowRects_.clear();
  if (!native_ && !view_) {
    // SDL only reads the back surface through this view.
    view_ = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint16_t*>(surface.Row(0)), surface.Width(), surface.Height(), 16,
        surface.Width() * static_cast<int>(sizeof(uint16_t)), SDL_PIXELFORMAT_RGB565);
    if (!view_) return;
  }
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  // Taken anew after each lock, since SDL promises a lockable surface's pixels only while it is
  // locked.
  layout_.Pixels = static_cast<uint8_t*>(target->pixels);
  layout_.Pitch = target->pitch;
  for (const TRect& r : rects) {
    TRect to;
    if (native_ && placement_.Scale > 0) {
      to = BlitToTarget(surface, r, layout_, placement_);
    } else if (native_) {
      to = sharp_.Scale(surface, r, layout_);
    } else {
      // A rare window format: SDL converts and scales (nearest neighbour).
      auto edge = [](int v, int size, int origin, int whole) {
        // Edges are scaled rather than widths, so rectangles that share an edge meet without a
        // gap. With size 800, whole 640 and origin 10, edge 101 gives 10 + 126 = 136 for both
        // neighbours. The product is 64-bit so that it cannot overflow.
        return origin + static_cast<int>(static_cast<int64_t>(v) * size / whole);
      };
      const int left = edge(r.Left, placement_.Width, placement_.X, width_);
      const int right = edge(r.Right, placement_.Width, placement_.X, width_);
      const int top = edge(r.Top, placement_.Height, placement_.Y, height_);
      const int bottom = edge(r.Bottom, placement_.Height, placement_.Y, height_);
      SDL_Rect from{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
      SDL_Rect into{left, top, right - left, bottom - top};
      SDL_BlitScaled(view_, &from, target, &into);
      // SDL_BlitScaled has put the clipped rectangle into `into`, so only that is sent.
      to = {into.x, into.y, into.x + into.w, into.y + into.h};
    }
    if (to.Left < to.Right && to.Top < to.Bottom)
      windowRects_.push_back({to.Left, to.Top, to.Right - to.Left, to.Bottom - to.Top});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  const TRect& first = rects.front();
  // The black bars lie outside the picture's rectangles, so sending those alone would leave
  // freshly filled bars off the screen.
  if (rects.size() == 1 && first.Right - first.Left == surface.Width() &&
      first.Bottom - first.Top == surface.Height()) {
    SDL_UpdateWindowSurface(window_);  // the whole frame, letterbox included
    return;
  }
  SDL_UpdateWindowSurfaceRects(window_, windowRects_.data(), static_cast<int>(windowRects_.size()));
}

void TSurfacePresenter::Repaint() {
  SDL_Surface* target = Target();
  if (!target || !shown_) return;
  if (invalid_) {
    // A new surface: draw the whole last frame into it first. Outside a
    // tick the back surface holds the frame last shown.
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    invalid_ = false;
    Show(target, *shown_, {shown_->ClientRect()});
    return;
  }
  // The window's surface still holds the last frame, so it is sent again without drawing.
  SDL_UpdateWindowSurface(window_);
}

void TSurfacePresenter::EventToDisplay(int x, int y, int& displayX, int& displayY) const {
  WindowToSurface(placement_, width_, height_, x, y, displayX, displayY);
}

void TSurfacePresenter::DisplayToWindow(int x, int y, int& windowX, int& windowY) const {
  SurfaceToWindow(placement_, width_, height_, x, y, windowX, windowY);
}

}  // namespace felohop
