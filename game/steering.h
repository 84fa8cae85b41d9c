// Steering without a mouse: the arrow keys (and A, D), a controller's d-pad
// and its left stick walk the carriers. Once per tick, just before the frame
// tick, what is held becomes a pointer movement that reaches the main form
// as a mouse movement does, so the mouse steering's rules hold unchanged:
// the same limits at both edges, and nothing moves while a mouse move would
// not steer (before play, while the carriers wait or are crushed, with no
// cat in play). While the game is paused no tick runs, so nothing steers.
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

namespace felohop {

class TMainForm;

// Every held thing that asks for a direction; each is tracked on its own so
// that letting go of one while another is held keeps the direction.
enum class TSteerInput { KeyLeft, KeyRight, KeyA, KeyD, PadLeft, PadRight };

class TSteering {
 public:
  static constexpr int kKeyStartSpeed = 4;
  static constexpr int kKeyAcceleration = 2;
  static constexpr int kKeyTopSpeed = 16;
  static constexpr int kStickDeadZone = 8000;
  static constexpr int kStickTopSpeed = 16;

  // A key or d-pad direction went down or up.
  void Hold(TSteerInput input, bool down);
  // The stick's horizontal deflection, -32768 (left) to 32767 (right).
  void Stick(int deflection);

  // One tick: moves the pointer by what is held and tells the form, as a
  // mouse move would, when the form would steer now. Does nothing else.
  void Step(TMainForm& form);

  // The signed speed of a stick deflection (0 inside the dead zone).
  static int StickSpeed(int deflection);

 private:
  // -1 left, 0 none (or both ways at once), 1 right, from keys and d-pad.
  int HeldDirection() const;

  std::array<bool, 6> held_ = {};
  int stick_ = 0;
  int direction_ = 0;  // the direction last steered by keys or d-pad
  int heldTicks_ = 0;  // ticks that direction has steered in a row
};

}  // namespace felohop
