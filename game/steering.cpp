#include "game/steering.h"

#include <algorithm>
#include <cstdlib>

#include "game/fhMain.h"

namespace felohop {

void TSteering::Hold(TSteerInput input, bool down) { held_[static_cast<int>(input)] = down; }

void TSteering::Stick(int deflection) { stick_ = std::clamp(deflection, -32768, 32767); }

int TSteering::HeldDirection() const {
  auto held = [&](TSteerInput input) { return held_[static_cast<int>(input)]; };
  const bool left =
      held(TSteerInput::KeyLeft) || held(TSteerInput::KeyA) || held(TSteerInput::PadLeft);
  const bool right =
      held(TSteerInput::KeyRight) || held(TSteerInput::KeyD) || held(TSteerInput::PadRight);
  return static_cast<int>(right) - static_cast<int>(left);
}

int TSteering::StickSpeed(int deflection) {
  // -32768 counts as full tilt, like 32767.
  const int amount = std::min(std::abs(deflection), 32767);
  if (amount <= kStickDeadZone) return 0;
  constexpr int kTravel = 32767 - kStickDeadZone;
  const int speed =
      std::max(1, (kStickTopSpeed * (amount - kStickDeadZone) + kTravel / 2) / kTravel);
  return deflection < 0 ? -speed : speed;
}

void TSteering::Step(TMainForm& form) {
  const int direction = HeldDirection();
  if (!form.Steerable()) {
    // The ramp starts again once steering is possible.
    direction_ = 0;
    heldTicks_ = 0;
    return;
  }
  int dx = 0;
  if (direction != 0) {
    if (direction != direction_) heldTicks_ = 0;
    dx = direction * std::min(kKeyStartSpeed + kKeyAcceleration * heldTicks_, kKeyTopSpeed);
    ++heldTicks_;
  } else {
    heldTicks_ = 0;
    dx = StickSpeed(stick_);
  }
  direction_ = direction;
  if (dx == 0) return;
  // The pointer stays on the display, as the mouse's does. Where it stops
  // at an edge the carriers still take the whole step: the form steers by
  // the pointer's movement, and the pointer can rest at the window's edge
  // while the carriers have room (a wide trampoline that became narrow
  // again moves their limit past where the pointer stopped).
  IDisplay& display = form.Display();
  const int wanted = form.LastMouseX + dx;
  const int x = std::clamp(wanted, 0, 639);
  const int y = display.PointerY();
  if (x != form.LastMouseX) display.SetPointerPos(x, y);
  form.LastMouseX = x - dx;
  form.DXDrawMouseMove(x, y);
}

}  // namespace felohop
