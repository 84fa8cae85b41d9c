#include "game/steering.h"

#include <algorithm>
#include <cstdlib>

#include "game/fhMain.h"

namespace felohop {

namespace {
constexpr int kPressedLeft = 1;
constexpr int kPressedRight = 2;
}  // namespace

void TSteering::Pressed(bool left, bool right) {
  if (left) pressed_ |= kPressedLeft;
  if (right) pressed_ |= kPressedRight;
}

void TSteering::Hold(TKey key, bool down) {
  keysHeld_[static_cast<int>(key)] = down;
  if (down) Pressed(key == TKey::Left || key == TKey::A, key == TKey::Right || key == TKey::D);
}

void TSteering::Hold(TPad pad, bool down) {
  padsHeld_[static_cast<int>(pad)] = down;
  if (down) Pressed(pad == TPad::Left, pad == TPad::Right);
}

void TSteering::Stick(int deflection) { stick_ = std::clamp(deflection, -32768, 32767); }

int TSteering::HeldDirection() const {
  auto key = [&](TKey k) { return keysHeld_[static_cast<int>(k)]; };
  auto pad = [&](TPad p) { return padsHeld_[static_cast<int>(p)]; };
  // A press since the last tick counts as held, also when it was let go.
  const bool left =
      key(TKey::Left) || key(TKey::A) || pad(TPad::Left) || (pressed_ & kPressedLeft) != 0;
  const bool right =
      key(TKey::Right) || key(TKey::D) || pad(TPad::Right) || (pressed_ & kPressedRight) != 0;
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
  pressed_ = 0;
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
  // at an edge the carriers still take the whole step: the pointer can rest
  // at the window's edge while the carriers have room (a wide trampoline
  // that became narrow again moves their limit past where the pointer
  // stopped).
  IDisplay& display = form.Display();
  const int x = std::clamp(form.LastMouseX + dx, 0, 639);
  const int y = display.PointerY();
  if (x != form.LastMouseX) display.SetPointerPos(x, y);
  form.WalkCarriers(dx);
  form.PointerMovedTo(x, y);
}

}  // namespace felohop
