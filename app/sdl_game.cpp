#include "app/sdl_game.h"

#include <SDL.h>

#include <exception>
#include <map>
#include <optional>
#include <string>

#include "app/frame_step.h"
#include "app/keys.h"
#include "app/tick_clock.h"
#include "game/autoplay.h"
#include "game/fhMain.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_system.h"

namespace felohop {

void ShowError(const std::string& text) {
  SDL_Log("%s", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "felohop", text.c_str(), nullptr);
}

namespace {

constexpr Uint64 kTickMs = 33;

class TSeededSystem : public TSdlSystem {
 public:
  explicit TSeededSystem(uint32_t seed) : seed_(seed) {}
  uint32_t ClockSeed() override { return seed_; }

 private:
  uint32_t seed_;
};

std::optional<TKey> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_z:
      return TKey::Z;
    case SDLK_SPACE:
      return TKey::Space;
    case SDLK_ESCAPE:
      return TKey::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return TKey::Return;
    case SDLK_LALT:
    case SDLK_RALT:
      return TKey::Alt;
    default:
      return std::nullopt;
  }
}

// The window's events turned into the main form's handlers.
class TEventPump {
 public:
  TEventPump(TMainForm& form, TSdlDisplay& display) : form_(form), display_(display) {}
  ~TEventPump() {
    for (auto& [id, joystick] : joysticks_) SDL_JoystickClose(joystick);
  }
  TEventPump(const TEventPump&) = delete;
  TEventPump& operator=(const TEventPump&) = delete;

  bool Active() const { return active_; }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        form_.Close();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !active_) {
          active_ = true;
          form_.DXTimerActivate();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_) {
          active_ = false;
          form_.DXTimerDeactivate();
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          form_.Close();
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (event.key.repeat) break;
        if (std::optional<TKey> key = KeyOf(event.key.keysym.sym))
          DeliverKey(form_, *key, event.type == SDL_KEYDOWN,
                     (event.key.keysym.mod & KMOD_ALT) != 0);
        break;
      case SDL_MOUSEMOTION: {
        int x = 0;
        int y = 0;
        display_.PointerMotion(event.motion, x, y);
        form_.DXDrawMouseMove(x, y);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) form_.DXDrawClick();
        break;
      case SDL_JOYDEVICEADDED:
        if (SDL_Joystick* joystick = SDL_JoystickOpen(event.jdevice.which))
          joysticks_[SDL_JoystickInstanceID(joystick)] = joystick;
        break;
      case SDL_JOYDEVICEREMOVED:
        if (auto found = joysticks_.find(event.jdevice.which); found != joysticks_.end()) {
          SDL_JoystickClose(found->second);
          joysticks_.erase(found);
          if (heldButtons_.erase(event.jdevice.which) && heldButtons_.empty())
            form_.DXInput.DeviceButton(TInputDevice::Controller, false);
        }
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        // The first button of any controller is button 1; the state is held
        // while any controller holds it.
        if (event.jbutton.button == 0) {
          bool wasHeld = !heldButtons_.empty();
          if (event.type == SDL_JOYBUTTONDOWN)
            heldButtons_[event.jbutton.which] = true;
          else
            heldButtons_.erase(event.jbutton.which);
          if (wasHeld != !heldButtons_.empty())
            form_.DXInput.DeviceButton(TInputDevice::Controller, !heldButtons_.empty());
        }
        break;
      default:
        break;
    }
  }

 private:
  TMainForm& form_;
  TSdlDisplay& display_;
  bool active_ = true;
  std::map<SDL_JoystickID, SDL_Joystick*> joysticks_;
  std::map<SDL_JoystickID, bool> heldButtons_;
};

}  // namespace

int RunSdlGame(const TOptions& options, const TAssetLists& assets, IScoreFile& scoreFile,
               uint32_t seed) {
  // The application title, as the system lists the program (sound mixers, docks).
  SDL_SetHint(SDL_HINT_APP_NAME, "felohop");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
    ShowError(std::string("Cannot start the display: ") + SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    TSdlDisplay display;
    TSdlSound sound;
    TSeededSystem system(seed);
    TMainForm form(display, sound, system, scoreFile, assets);
    try {
      form.FormCreate();
    } catch (const std::exception& error) {
      // The best score was never read, so nothing is written back.
      std::string text = error.what();
      if (!display.LastError().empty()) text += "\n" + display.LastError();
      ShowError(text);
      status = 1;
    }
    if (status == 0) {
      sound.Prepare(assets.DXWaveList);
      sound.Prepare(assets.BgMusic);
      TEventPump pump(form, display);
      TAutoPlayer autoPlayer;
      const Uint64 frequency = SDL_GetPerformanceFrequency();
      TTickClock clock(frequency * kTickMs / 1000);
      // An error in an event handler (a display that cannot start after
      // Alt+Enter) is reported and the game goes on: it stands still until
      // the next Alt+Enter tries the other mode.
      auto handle = [&](const SDL_Event& event) {
        try {
          pump.Handle(event);
        } catch (const std::exception& error) {
          ShowError(error.what());
        }
      };
      try {
        while (!form.CloseRequested()) {
          SDL_Event event;
          bool ticking = pump.Active() && form.TimerEnabled();
          if (!ticking) {
            // Nothing runs while inactive: sleep until an event arrives.
            clock.Reset();
            if (SDL_WaitEvent(&event)) handle(event);
          } else if (Uint64 wait = clock.Wait(SDL_GetPerformanceCounter())) {
            int waitMs = static_cast<int>(wait * 1000 / frequency);
            if (waitMs > 0 && SDL_WaitEventTimeout(&event, waitMs)) handle(event);
          }
          while (SDL_PollEvent(&event)) handle(event);
          if (form.CloseRequested() || !pump.Active() || !form.TimerEnabled()) continue;
          const Uint64 now = SDL_GetPerformanceCounter();
          if (!clock.Due(now)) continue;
          StepFrame(form, options.AutoPlay ? &autoPlayer : nullptr);
          clock.Ticked(now, SDL_GetPerformanceCounter());
        }
      } catch (const std::exception& error) {
        ShowError(error.what());
        status = 1;
      }
      try {
        form.FormDestroy();
      } catch (const std::exception& error) {
        ShowError(error.what());
        status = 1;
      }
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace felohop
