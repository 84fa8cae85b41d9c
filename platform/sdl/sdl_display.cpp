#include "platform/sdl/sdl_display.h"

#include <cstring>

namespace felohop {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

bool IsWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

}  // namespace

TSdlDisplay::TSdlDisplay() {
  // Relative motion arrives in window pixels; PointerMotion scales it itself
  // so that slow movements on a large screen are not rounded away.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
}

TSdlDisplay::~TSdlDisplay() { DestroyWindow(); }

void TSdlDisplay::DestroyWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

bool TSdlDisplay::CreateWindow(bool fullScreen) {
  Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  window_ = SDL_CreateWindow("felohop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                             kHeight, flags);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return false;
  if (SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight) != 0) return false;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                               kWidth, kHeight);
  return texture_ != nullptr;
}

bool TSdlDisplay::Initialize(bool fullScreen) {
  started_ = false;
  if (!window_) {
    if (!CreateWindow(fullScreen)) {
      lastError_ = SDL_GetError();
      DestroyWindow();
      return false;
    }
  } else if (fullScreen != fullScreen_) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      lastError_ = SDL_GetError();
      return false;
    }
  }
  fullScreen_ = fullScreen;
  UsePointerMode(fullScreen);
  started_ = true;
  return true;
}

void TSdlDisplay::UsePointerMode(bool fullScreen) {
  bool wasRelative = relative_;
  bool wanted = fullScreen || IsWayland();
  relative_ = wanted && SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
  if (!relative_) SDL_SetRelativeMouseMode(SDL_FALSE);
  // Leaving relative mode, put the system pointer where the virtual one
  // was, so that the next move continues from there instead of jumping.
  if (wasRelative && !relative_) SetPointerPos(PointerX(), PointerY());
}

void TSdlDisplay::Finalize() { started_ = false; }

void TSdlDisplay::Flip() {
  if (!started_) return;
  SDL_UpdateTexture(texture_, nullptr, surface_.Row(0),
                    kWidth * static_cast<int>(sizeof(uint16_t)));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void TSdlDisplay::SetCaption(std::string_view caption) {
  if (window_) SDL_SetWindowTitle(window_, std::string(caption).c_str());
}

void TSdlDisplay::ShowPointer(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void TSdlDisplay::SetPointerPos(int x, int y) {
  pointer_.Place(x, y);
  if (relative_ || !window_ || !renderer_) return;
  int windowX = 0;
  int windowY = 0;
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(pointer_.X()),
                            static_cast<float>(pointer_.Y()), &windowX, &windowY);
  SDL_WarpMouseInWindow(window_, windowX, windowY);
}

void TSdlDisplay::PointerMotion(const SDL_MouseMotionEvent& motion, int& x, int& y) {
  if (relative_) {
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    pointer_.Move(motion.xrel, motion.yrel, scaleX);
  } else {
    // The renderer has already turned the event's place into display coordinates.
    pointer_.Place(motion.x, motion.y);
  }
  x = pointer_.X();
  y = pointer_.Y();
}

}  // namespace felohop
