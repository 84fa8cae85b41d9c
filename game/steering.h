// Steering without a mouse: the arrow keys (and A, D), a controller's d-pad
// and its left stick walk the carriers. Once per tick, just before the frame
// tick, what is held moves the pointer and walks the carriers by the same
// walk the mouse uses (TMainForm::WalkCarriers), so the mouse steering's
// rules hold unchanged: the same limits at both edges, and nothing moves
// while a mouse move would not steer (before play, while the carriers wait
// or are crushed, with no cat in play). While the game is paused no tick
// runs, so nothing steers.
//
// A tap shorter than a tick (the key down and up again between two ticks)
// steers as a tap of one tick does: it is latched until the next tick.
//
// Speeds are display pixels per tick. A key or the d-pad starts at 4 (a tap
// places the trampoline finely; the catching width is 81) and gains 2 every
// tick it stays held, up to 16 from its seventh tick on: twice the fastest
// sideways throw a carrier gives the cat (8), so the carriers can always
// catch up, and the whole walk of 506 pixels takes about 35 ticks (1.2 s).
// The stick's speed follows its deflection with no ramp: nothing inside the
// dead zone of 8000 (a quarter of the travel, where worn sticks rest), then
// 1 up to 16 at full tilt, in proportion.
#pragma once

#include <array>

#include "game/input_event.h"

namespace felohop {

class TMainForm;

class TSteering {
 public:
  static constexpr int kKeyStartSpeed = 4;
  static constexpr int kKeyAcceleration = 2;
  static constexpr int kKeyTopSpeed = 16;
  static constexpr int kStickDeadZone = 8000;
  static constexpr int kStickTopSpeed = 16;

  // A key or d-pad input went down or up; those that do not steer are
  // ignored. Each is tracked on its own, so that letting go of one while
  // another is held keeps the direction.
  void Hold(TKey key, bool down);
  void Hold(TPad pad, bool down);
  // The stick's horizontal deflection, -32768 (left) to 32767 (right).
  void Stick(int deflection);

  // One tick: moves the pointer by what is held and walks the carriers as
  // far, when the form would steer now. Does nothing else.
  void Step(TMainForm& form);

  // The signed speed of a stick deflection (0 inside the dead zone).
  static int StickSpeed(int deflection);

 private:
  // -1 left, 0 none (or both ways at once), 1 right, from keys and d-pad
  // held now or pressed since the last tick.
  int HeldDirection() const;
  // Notes a steering input going down.
  void Pressed(bool left, bool right);

  static constexpr int kKeys = static_cast<int>(TKey::Plus) + 1;
  static constexpr int kPads = static_cast<int>(TPad::Start) + 1;
  std::array<bool, kKeys> keysHeld_ = {};
  std::array<bool, kPads> padsHeld_ = {};
  // The directions pressed since the last tick (bit 1 left, bit 2 right): a
  // press let go again before the tick still steers that tick.
  int pressed_ = 0;
  int stick_ = 0;
  int direction_ = 0;  // the direction last steered by keys or d-pad
  int heldTicks_ = 0;  // ticks that direction has steered in a row
};

}  // namespace felohop
