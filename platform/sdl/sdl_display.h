// The display on SDL2: one window that is desktop full screen (the 640 x 480
// picture filling the screen's height or width with its shape kept, no mode
// switch) or a window of 640 x 480 that the player may resize and maximise,
// and a 16-bit back surface that a presenter shows in it (presenter.h): the
// window's own surface, or SDL's accelerated renderer, chosen when the
// window is made (present_choice.h); both scale by the same rule.
// The window is made once and only switched between the two modes; SDL keeps
// its windowed place and size while it is full screen and puts them back.
//
// Where the system cannot move the pointer (full screen here, Wayland
// always) the display runs SDL's relative mouse mode and keeps a virtual
// pointer of its own that the game can place anywhere; elsewhere it moves the
// system pointer. A browser's page may do neither (window_rules.h): there the
// pointer is always the virtual one, moved by the motion SDL reports.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/present_choice.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/virtual_pointer.h"

namespace felohop {

class TSdlDisplay : public IDisplay {
 public:
  // SDL's video subsystem must be initialised.
  explicit TSdlDisplay(TPresentMode mode = TPresentMode::Auto,
                       TScaleMode scaleMode = TScaleMode::Sharp);
  ~TSdlDisplay() override;
  TSdlDisplay(const TSdlDisplay&) = delete;
  TSdlDisplay& operator=(const TSdlDisplay&) = delete;

  bool Initialize(bool fullScreen) override;
  void Finalize() override;
  bool CanDraw() const override { return started_; }
  TSurface& Surface() override { return surface_; }
  // Shows what changed on the back surface since the last flip; nothing
  // when nothing did.
  void Flip() override;
  void SetCaption(std::string_view caption) override;
  void ShowPointer(bool show) override;
  void SetPointerPos(int x, int y) override;
  int PointerX() const override { return pointer_.X(); }
  int PointerY() const override { return pointer_.Y(); }

  // Shows the last frame again over the whole window, also while the game
  // stands still.
  void Repaint();
  // The window's own events: a window that was exposed, shown, restored or
  // given a new size shows the last frame again, in full, at once (no tick
  // runs while the game is paused).
  void WindowEvent(const SDL_WindowEvent& event);
  // The renderer lost what its textures held (a Direct3D device reset):
  // the last frame is sent again.
  void RendererReset();
  // Applies a mouse-motion event to the pointer and gives its new place in
  // display coordinates.
  void PointerMotion(const SDL_MouseMotionEvent& motion, int& x, int& y);
  // Moves the pointer by a finger's motion (dx, dy: fractions of the window's
  // size), as a relative mouse moves it, and gives its new place.
  void FingerMotion(float dx, float dy, int& x, int& y);
  bool RelativePointer() const { return relative_; }
  SDL_Window* Window() const { return window_; }
  // How the picture is presented, and why it was chosen (for the log).
  std::string PresenterDescription() const;
  // Why the last Initialize failed.
  const std::string& LastError() const { return lastError_; }
  // The size of the window when it is not full screen: the one the window
  // is made with (set before the first Initialize; kept at least half of
  // 640 x 480), then the player's, also while full screen.
  void SetWindowSize(int width, int height);
  int WindowWidth() const;
  int WindowHeight() const;

 private:
  // Whether to try SDL's accelerated renderer first; sets why in choice_.
  bool TryRenderer();
  bool CreateWindow(bool fullScreen);
  void DestroyWindow();
  void UsePointerMode(bool fullScreen);

  TPresentMode mode_;
  TScaleMode scaleMode_;
  TSurface surface_{640, 480};
  SDL_Window* window_ = nullptr;
  std::unique_ptr<TPresenter> presenter_;
  std::string choice_;  // why this presenter
  bool started_ = false;
  bool fullScreen_ = false;
  bool relative_ = false;
  int windowWidth_ = 640;
  int windowHeight_ = 480;
  TVirtualPointer pointer_;
  std::string lastError_;
};

}  // namespace felohop
