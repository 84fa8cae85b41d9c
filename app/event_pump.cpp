#include "app/event_pump.h"

#include <exception>
#include <optional>

#include "app/keys.h"
#include "app/sdl_game.h"
#include "game/fhMain.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"

namespace felohop {
namespace {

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

}  // namespace

TEventPump::~TEventPump() {
  for (auto& [id, joystick] : joysticks_) SDL_JoystickClose(joystick);
}

void TEventPump::HandlePending() {
  // One read of the system's queue; SDL_PollEvent would read it again for
  // every event taken.
  SDL_PumpEvents();
  SDL_Event events[32];
  int count;
  while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    for (int i = 0; i < count; ++i) HandleReporting(events[i]);
}

void TEventPump::WaitAndHandle() {
  SDL_Event event;
  if (SDL_WaitEvent(&event)) HandleReporting(event);
  SDL_Event events[32];
  int count;
  while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
    for (int i = 0; i < count; ++i) HandleReporting(events[i]);
}

void TEventPump::HandleReporting(const SDL_Event& event) {
  try {
    Handle(event);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TEventPump::FocusChanged(bool active) {
  active_ = active;
  // A press seen before the focus changed is no click of the active game.
  framesSeen_ = false;
  pressed_ = false;
  // Nothing runs while inactive: not the frames, not the sound's mixing.
  sound_.Pause(!active);
  if (active)
    form_.DXTimerActivate();
  else
    form_.DXTimerDeactivate();
}

void TEventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      form_.Close();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !active_) {
        FocusChanged(true);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_) {
        FocusChanged(false);
      } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        form_.Close();
      } else {
        display_.WindowEvent(event.window);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) break;
      if (std::optional<TKey> key = KeyOf(event.key.keysym.sym))
        DeliverKey(form_, *key, event.type == SDL_KEYDOWN, (event.key.keysym.mod & KMOD_ALT) != 0);
      break;
    case SDL_MOUSEMOTION: {
      int x = 0;
      int y = 0;
      display_.PointerMotion(event.motion, x, y);
      form_.DXDrawMouseMove(x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // The click that only brings the window to the front is no click on
      // the game: a press counts once the active game has shown a frame.
      // SDL drops that click itself when it sees the button held as the
      // focus comes, which under Wine it often does not.
      if (event.button.button == SDL_BUTTON_LEFT) pressed_ = active_ && framesSeen_;
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
        pressed_ = false;
        form_.DXDrawClick();
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display_.RendererReset();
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

}  // namespace felohop
