// One input of the game, as the window, a recording, an input file or a test
// gives it. The window's layer translates its system's keys, buttons and
// focus into these once; from here on every part of the game speaks of keys
// as TKey.
#pragma once

namespace felohop {

// The keys the game reacts to. Z and Space press button 1; Left, Right, A and
// D steer; Return with Alt held switches full screen; Escape quits; P and
// Pause pause and resume; M mutes and unmutes; Minus and Plus turn the
// volume down and up.
enum class TKey { Z, Space, Escape, Return, Alt, Left, Right, A, D, P, Pause, M, Minus, Plus };

// A controller's inputs: the d-pad's two sideways directions, its first
// button and its Start button (pause).
enum class TPad { Left, Right, Button, Start };

struct TInputEvent {
  enum class TKind { Move, Click, Down, Up, Deactivate, Activate, PadDown, PadUp, Stick };
  // The slot the event belongs to, from 1: an input file's tick, or the slot
  // a recording stamps it with. Delivering an event does not read it.
  long Tick = 0;
  TKind Kind = TKind::Click;
  int X = 0;  // Move (display coordinates); the deflection of Stick
  int Y = 0;
  TKey Key = TKey::Z;       // Down and Up only
  TPad Pad = TPad::Button;  // PadDown and PadUp only
  bool operator==(const TInputEvent&) const = default;
};

}  // namespace felohop
