/*
 * Keeps one record for each open SDL device, folds the records into one combined pad state, and
 * sends slots_ the differences. Handle routes an event to the record it concerns; the button, axis
 * and removal paths then end in Publish, which compares the new combination with the one last
 * sent. Adding a device publishes nothing, because a fresh record is neutral and cannot change the
 * combination.
 */
#include "app/controllers.h"

#include <cstdlib>

#include "game/slot_runner.h"

namespace felohop {

TControllers::~TControllers() {
  for (auto& [id, device] : devices_) {
    if (device.Controller != nullptr) SDL_GameControllerClose(device.Controller);
    if (device.Joystick != nullptr) SDL_JoystickClose(device.Joystick);
  }
}

void TControllers::Remove(SDL_JoystickID id) {
  auto found = devices_.find(id);
  if (found == devices_.end()) return;
  if (found->second.Controller != nullptr) SDL_GameControllerClose(found->second.Controller);
  if (found->second.Joystick != nullptr) SDL_JoystickClose(found->second.Joystick);
  devices_.erase(found);
  // With the record gone, whatever this device held is released, unless another device still holds
  // it.
  Publish();
}

void TControllers::Publish() {
  int stick = 0;
  bool left = false;
  bool right = false;
  bool button = false;
  bool start = false;
  for (const auto& [id, device] : devices_) {
    // Magnitudes are compared but the sign is kept: 8000 and -20000 give -20000. On equal
    // magnitudes the lower instance id wins, since the map is walked in id order and the test is
    // strict.
    if (std::abs(device.Stick) > std::abs(stick)) stick = device.Stick;
    left = left || device.Left;
    right = right || device.Right;
    button = button || device.Button;
    start = start || device.Start;
  }
  // `was` refers to the member itself, so the state sent is remembered for the next call. With A
  // held on two pads, letting go of one leaves `now` true and sends nothing.
  auto pad = [&](bool& was, bool now, TPad which) {
    if (was == now) return;
    was = now;
    TInputEvent event;
    event.Kind = now ? TInputEvent::TKind::PadDown : TInputEvent::TKind::PadUp;
    event.Pad = which;
    slots_.Deliver(event);
  };
  pad(left_, left, TPad::Left);
  pad(right_, right, TPad::Right);
  pad(button_, button, TPad::Button);
  pad(start_, start, TPad::Start);
  if (stick != stick_) {
    stick_ = stick;
    TInputEvent event;
    event.Kind = TInputEvent::TKind::Stick;
    event.X = stick;
    slots_.Deliver(event);
  }
}

void TControllers::AddController(int index) {
  SDL_GameController* controller = SDL_GameControllerOpen(index);
  if (controller == nullptr) return;
  // Later events name the device by instance id, while an index may shift as devices come and go,
  // so the id is the key.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (devices_.count(id) != 0)
    SDL_GameControllerClose(controller);  // already open: drop the second reference
  else
    devices_[id].Controller = controller;
}

void TControllers::AddJoystick(int index) {
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (joystick == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  // SDL counts how often a device is opened, so closing here leaves the recorded handle open.
  if (devices_.count(id) != 0)
    SDL_JoystickClose(joystick);
  else
    devices_[id].Joystick = joystick;
}

void TControllers::ControllerButton(const SDL_ControllerButtonEvent& event) {
  auto found = devices_.find(event.which);
  if (found == devices_.end()) return;
  const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
  switch (event.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      found->second.Left = down;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      found->second.Right = down;
      break;
    case SDL_CONTROLLER_BUTTON_A:
      found->second.Button = down;
      break;
    case SDL_CONTROLLER_BUTTON_START:
      found->second.Start = down;
      break;
    // Other buttons leave the record as it was, and Publish then finds nothing to send.
    default:
      break;
  }
  Publish();
}

bool TControllers::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      AddController(event.cdevice.which);
      return true;
    case SDL_JOYDEVICEADDED:
      // A controller with a mapping arrives as SDL_CONTROLLERDEVICEADDED too.
      if (!SDL_IsGameController(event.jdevice.which)) AddJoystick(event.jdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_JOYDEVICEREMOVED:
      // Both carry the instance id; the second finds nothing left to close.
      Remove(event.type == SDL_JOYDEVICEREMOVED ? event.jdevice.which : event.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // Only the horizontal axis of the left stick is kept, as SDL's raw value from -32768 to
      // 32767, with no dead zone applied here.
      if (auto found = devices_.find(event.caxis.which);
          found != devices_.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        found->second.Stick = event.caxis.value;
        Publish();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ControllerButton(event.cbutton);
      return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // A controller's buttons come as controller events; only an unmapped
      // joystick's button 0 counts here.
      if (auto found = devices_.find(event.jbutton.which); found != devices_.end() &&
                                                           found->second.Joystick != nullptr &&
                                                           event.jbutton.button == 0) {
        found->second.Button = event.type == SDL_JOYBUTTONDOWN;
        Publish();
      }
      return true;
    // Raw joystick motion steers nothing, but still counts as handled.
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBALLMOTION:
      return true;
    default:
      return false;
  }
}

}  // namespace felohop
