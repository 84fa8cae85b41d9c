#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/renderer_presenter.h"
#include "platform/sdl/surface_presenter.h"
#include "platform/sdl/window_rules.h"

namespace felohop {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The smallest window the player may make: half the picture's size.
constexpr int kSmallestWidth = kWidth / 2;
constexpr int kSmallestHeight = kHeight / 2;

bool IsWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "wayland") == 0;
}

// Full screen and resizing as far as the system lets the game ask for them.
Uint32 WindowFlags(bool fullScreen) {
  const TWindowRules rules = WindowRules();
  return (fullScreen && rules.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
         (rules.Resizable ? SDL_WINDOW_RESIZABLE : 0);
}

}  // namespace

TSdlDisplay::TSdlDisplay(TPresentMode mode, TScaleMode scaleMode)
    : mode_(mode), scaleMode_(scaleMode) {
  // Relative motion arrives in window pixels; PointerMotion scales it itself
  // so that slow movements on a large screen are not rounded away.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
}

TSdlDisplay::~TSdlDisplay() { DestroyWindow(); }

void TSdlDisplay::DestroyWindow() {
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool TSdlDisplay::TryRenderer() {
  if (mode_ != TPresentMode::Auto) {
    choice_ = mode_ == TPresentMode::Gpu ? "asked for gpu" : "asked for software";
    return mode_ == TPresentMode::Gpu;
  }
  if (!WindowRules().GpuWhenChosen) {
    choice_ = "the window rules keep to the window surface";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (MayHaveGpu(driver ? driver : "")) return true;
  choice_ = "no graphics card for the video driver";
  return false;
}

bool TSdlDisplay::CreateWindow(bool fullScreen) {
  // Hidden until its presenter is ready: a renderer may have to remake the
  // window for OpenGL, and a refused one is thrown away with its window.
  const Uint32 flags = WindowFlags(fullScreen) | SDL_WINDOW_HIDDEN;
  auto makeWindow = [&] {
    window_ = SDL_CreateWindow("felohop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowWidth_, windowHeight_, flags);
    if (window_) SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
    return window_ != nullptr;
  };
  if (TryRenderer()) {
    if (!makeWindow()) return false;
    std::string why;
    presenter_ = TRendererPresenter::Create(window_, kWidth, kHeight, mode_ == TPresentMode::Auto,
                                            scaleMode_, why);
    if (!presenter_) {
      // The window may now be an OpenGL one; the window surface wants a plain one.
      choice_ = why;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    } else if (mode_ == TPresentMode::Auto) {
      choice_ = "accelerated";
    }
  }
  if (!presenter_) {
    // Without this SDL would fill the window's surface through an OpenGL
    // texture of its own, the very cost this path avoids. An environment
    // variable of the same name still decides when set.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!makeWindow()) return false;
    if (SDL_GetWindowSurface(window_)) {
      presenter_ = std::make_unique<TSurfacePresenter>(window_, kWidth, kHeight, scaleMode_);
    } else {
      // A video driver without window surfaces (Wayland in SDL 2.26): any
      // renderer then, even OpenGL on the processor.
      std::string why;
      presenter_ = TRendererPresenter::Create(window_, kWidth, kHeight, false, scaleMode_, why);
      if (!presenter_) return false;
      choice_ += "; no window surface";
    }
  }
  SDL_ShowWindow(window_);
  // A program the user has just started gets the foreground on Windows, and
  // the game counts on it: it runs only while active. Ask for it, since a
  // window manager (or Wine under one) may map the window without the focus.
  // On Windows SDL only takes the foreground from another program with the
  // hint (it joins the foreground thread's input first).
  SDL_SetHint(SDL_HINT_FORCE_RAISEWINDOW, "1");
  SDL_RaiseWindow(window_);
  return true;
}

std::string TSdlDisplay::PresenterDescription() const {
  if (!presenter_) return "no window";
  return std::string(presenter_->Name()) + " (" + choice_ + ")";
}

bool TSdlDisplay::Initialize(bool fullScreen) {
  started_ = false;
  if (!window_) {
    if (!CreateWindow(fullScreen)) {
      lastError_ = SDL_GetError();
      DestroyWindow();
      return false;
    }
  } else if (fullScreen != fullScreen_ && WindowRules().FullScreen) {
    // SDL gives the window this size back when full screen ends.
    if (fullScreen) SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      lastError_ = SDL_GetError();
      return false;
    }
  }
  fullScreen_ = fullScreen;
  presenter_->Invalidate();
  UsePointerMode(fullScreen);
  started_ = true;
  return true;
}

void TSdlDisplay::UsePointerMode(bool fullScreen) {
  if (!WindowRules().SystemPointer) {
    relative_ = true;  // the display's own pointer, never the system's
    return;
  }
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
  if (started_) presenter_->Present(surface_);
}

void TSdlDisplay::Repaint() {
  if (presenter_) presenter_->Repaint();
}

void TSdlDisplay::WindowEvent(const SDL_WindowEvent& event) {
  if (!presenter_) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!fullScreen_) {
        windowWidth_ = event.data1;
        windowHeight_ = event.data2;
      }
      // The window's pixels are gone with its old size: the whole last frame
      // goes into the new ones at once, as no tick may come (paused).
      presenter_->Invalidate();
      presenter_->Repaint();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      presenter_->Repaint();
      break;
    default:
      break;
  }
}

void TSdlDisplay::SetWindowSize(int width, int height) {
  windowWidth_ = std::max(width, kSmallestWidth);
  windowHeight_ = std::max(height, kSmallestHeight);
}

int TSdlDisplay::WindowWidth() const {
  int width = windowWidth_;
  if (window_ && !fullScreen_) SDL_GetWindowSize(window_, &width, nullptr);
  return width;
}

int TSdlDisplay::WindowHeight() const {
  int height = windowHeight_;
  if (window_ && !fullScreen_) SDL_GetWindowSize(window_, nullptr, &height);
  return height;
}

void TSdlDisplay::RendererReset() {
  if (!presenter_) return;
  presenter_->Invalidate();
  presenter_->Repaint();
}

void TSdlDisplay::SetCaption(std::string_view caption) {
  if (window_) SDL_SetWindowTitle(window_, std::string(caption).c_str());
}

void TSdlDisplay::ShowPointer(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void TSdlDisplay::SetPointerPos(int x, int y) {
  pointer_.Place(x, y);
  if (relative_ || !window_ || !presenter_) return;
  int windowX = 0;
  int windowY = 0;
  presenter_->DisplayToWindow(pointer_.X(), pointer_.Y(), windowX, windowY);
  SDL_WarpMouseInWindow(window_, windowX, windowY);
}

void TSdlDisplay::PointerMotion(const SDL_MouseMotionEvent& motion, int& x, int& y) {
  if (relative_) {
    pointer_.Move(motion.xrel, motion.yrel, presenter_ ? presenter_->Scale() : 1.0);
  } else {
    int displayX = motion.x;
    int displayY = motion.y;
    if (presenter_) presenter_->EventToDisplay(motion.x, motion.y, displayX, displayY);
    pointer_.Place(displayX, displayY);
  }
  x = pointer_.X();
  y = pointer_.Y();
}

void TSdlDisplay::FingerMotion(float dx, float dy, int& x, int& y) {
  int width = kWidth;
  int height = kHeight;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
  pointer_.Move(dx * width, dy * height, presenter_ ? presenter_->Scale() : 1.0);
  x = pointer_.X();
  y = pointer_.Y();
}

}  // namespace felohop
