// The window's events turned into the main form's handlers: keys, mouse,
// controllers and focus (which pauses the game and its sound) as input
// events through the slot runner, and the window itself. While a recording
// plays back, the player's input is left out: only Esc (which stops the
// playback) and the window's own events count. The game loop drains it once per tick, or waits on
// it while the game stands still.
#pragma once

#include <SDL.h>

#include "app/controllers.h"
#include "app/finger.h"

namespace felohop {

class TSlotRunner;
class TMainForm;
class TSdlDisplay;
class TSdlSound;

class TEventPump {
 public:
  // scripted: a recording plays back, and the player's input is left out.
  TEventPump(TMainForm& form, TSdlDisplay& display, TSdlSound& sound, TSlotRunner& slots,
             bool scripted)
      : form_(form),
        display_(display),
        sound_(sound),
        slots_(slots),
        controllers_(slots),
        scripted_(scripted) {}
  TEventPump(const TEventPump&) = delete;
  TEventPump& operator=(const TEventPump&) = delete;

  // The application has the focus (the frame timer may fire).
  bool Active() const { return active_; }
  // A tick has put a frame on the screen: from now on a click counts.
  void FrameShown() { framesSeen_ = active_; }

  // Reads the system's events once and handles every one waiting.
  void HandlePending();
  // Sleeps until at least one event arrives, then handles every one waiting.
  void WaitAndHandle();
  void Handle(const SDL_Event& event);

 private:
  // Errors in a handler (a display that cannot start after Alt+Enter) are
  // reported, and the game goes on.
  void HandleReporting(const SDL_Event& event);
  void FocusChanged(bool active);
  void Window(const SDL_WindowEvent& event);
  void Key(const SDL_KeyboardEvent& event);
  // Fingers steer and tap themselves only where SDL does not make mouse
  // events of them (the browser's page turns that off).
  void Finger(const SDL_TouchFingerEvent& event);

  TMainForm& form_;
  TSdlDisplay& display_;
  TSdlSound& sound_;
  TSlotRunner& slots_;
  TControllers controllers_;
  TFinger finger_;
  bool scripted_;
  bool active_ = true;
  bool framesSeen_ = false;  // a frame was shown since the focus came
  bool pressed_ = false;     // the left button went down on the active game
  bool touched_ = false;     // the steering finger went down on the active game
};

}  // namespace felohop
