#include "app/event_pump.h"

#include <exception>
#include <optional>

#include "app/keys.h"
#include "app/sdl_game.h"
#include "game/fhMain.h"
#include "game/slot_runner.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"

namespace felohop {
namespace {

std::optional<TKey> KeyOf(const SDL_Keysym& keysym) {
  // A and D by their place on the keyboard, beside S, whatever the layout
  // prints on them (Q and D on a French keyboard).
  if (keysym.scancode == SDL_SCANCODE_A) return TKey::A;
  if (keysym.scancode == SDL_SCANCODE_D) return TKey::D;
  switch (keysym.sym) {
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
    case SDLK_LEFT:
      return TKey::Left;
    case SDLK_RIGHT:
      return TKey::Right;
    case SDLK_p:
      return TKey::P;
    case SDLK_PAUSE:
      return TKey::Pause;
    case SDLK_m:
      return TKey::M;
    // The volume: - and = (the + above it, without Shift) on the main
    // keyboard, and the keypad's - and +.
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return TKey::Minus;
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
      return TKey::Plus;
    default:
      return std::nullopt;
  }
}

TInputEvent Event(TInputEvent::TKind kind) {
  TInputEvent event;
  event.Kind = kind;
  return event;
}

}  // namespace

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
  touched_ = false;
  // Nothing runs while inactive: not the frames, not the sound's mixing.
  sound_.Pause(!active);
  slots_.Deliver(Event(active ? TInputEvent::TKind::Activate : TInputEvent::TKind::Deactivate));
}

void TEventPump::Window(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // A recording plays on whether the window has the focus or not; it
    // holds the pauses of the game it recorded.
    const bool active = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (!scripted_ && active != active_) FocusChanged(active);
  } else if (event.event == SDL_WINDOWEVENT_CLOSE) {
    form_.Close();
  } else {
    display_.WindowEvent(event);
  }
}

void TEventPump::Key(const SDL_KeyboardEvent& event) {
  if (event.repeat) return;
  const std::optional<TKey> key = KeyOf(event.keysym);
  if (!key) return;
  const bool down = event.type == SDL_KEYDOWN;
  if (scripted_) {
    if (*key == TKey::Escape && down) form_.Close();
    return;
  }
  // Alt pressed or let go while the window lacked the focus: the form
  // hears of it before the key that Alt may change.
  const bool altHeld = (event.keysym.mod & KMOD_ALT) != 0;
  if (down && *key != TKey::Alt && altHeld != slots_.AltHeld()) {
    TInputEvent alt = Event(altHeld ? TInputEvent::TKind::Down : TInputEvent::TKind::Up);
    alt.Key = TKey::Alt;
    slots_.Deliver(alt);
  }
  TInputEvent press = Event(down ? TInputEvent::TKind::Down : TInputEvent::TKind::Up);
  press.Key = *key;
  slots_.Deliver(press);
}

void TEventPump::Finger(const SDL_TouchFingerEvent& event) {
  if (SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE)) return;
  const auto id = static_cast<int64_t>(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    // As a press of the mouse: only on the active game once it has shown a frame.
    finger_.Down(id);
    touched_ = active_ && framesSeen_;
  } else if (event.type == SDL_FINGERMOTION) {
    // The motion in display pixels as the page shows them (the picture fills
    // the canvas), near enough for the tap's bound.
    if (!finger_.Moved(id, event.dx * 640.0, event.dy * 480.0)) return;
    TInputEvent move = Event(TInputEvent::TKind::Move);
    display_.FingerMotion(event.dx, event.dy, move.X, move.Y);
    slots_.Deliver(move);
  } else if (finger_.Up(id) && touched_) {
    touched_ = false;
    slots_.Deliver(Event(TInputEvent::TKind::Click));
  }
}

void TEventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      form_.Close();
      break;
    case SDL_WINDOWEVENT:
      Window(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key);
      break;
    case SDL_MOUSEMOTION: {
      if (scripted_) break;
      TInputEvent move = Event(TInputEvent::TKind::Move);
      display_.PointerMotion(event.motion, move.X, move.Y);
      slots_.Deliver(move);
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
      if (!scripted_ && event.button.button == SDL_BUTTON_LEFT && pressed_) {
        pressed_ = false;
        slots_.Deliver(Event(TInputEvent::TKind::Click));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (!scripted_) Finger(event.tfinger);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      display_.RendererReset();
      break;
    default:
      if (!scripted_) controllers_.Handle(event);
      break;
  }
}

}  // namespace felohop
