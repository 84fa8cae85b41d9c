// How one input event reaches the game, the same for the window's loop and
// the replay runner: clicks and keys to the main form and its input states,
// the sideways keys, the d-pad and the stick to the steering, the focus to
// the form's pause. A recorder, when one is set, hears every event as it is
// delivered, so a recording holds exactly what the game was given.
//
// The delivery also counts timer slots as the replay runner does, for the
// window's recording and dump: one slot per tick that ran, and one for the
// events that came in while the game stood still (paused, or its display
// stopped), so that `--headless --input` of a recording runs the same ticks.
#pragma once

#include "app/input_script.h"
#include "game/steering.h"

namespace felohop {

class TMainForm;
class TInputRecorder;

class TInputDelivery {
 public:
  explicit TInputDelivery(TMainForm& form) : form_(form) {}

  // Delivers the event; its Tick is not read. For a Move the display's
  // pointer must already be at (X, Y): the caller's display put it there.
  void Deliver(const TInputEvent& event);

  // The application has the focus (the frame timer may fire).
  bool Active() const { return active_; }
  // Alt is held, as the delivered Alt events left it.
  bool AltHeld() const { return altHeld_; }
  TSteering& Steering() { return steering_; }
  // The recorder to tell of every event, or null.
  void SetRecorder(TInputRecorder* recorder) { recorder_ = recorder; }

  // The slot that the events delivered now come before, from 1.
  long Slot() const { return slot_; }
  // The slot ran a tick.
  void SlotRan() {
    ++slot_;
    eventsInSlot_ = false;
  }
  // The game stands still: when events came since the last slot, they make
  // a slot in which no tick ran, and this returns true.
  bool SlotPaused();

 private:
  TMainForm& form_;
  TSteering steering_;
  TInputRecorder* recorder_ = nullptr;
  bool active_ = true;
  bool altHeld_ = false;
  long slot_ = 1;
  bool eventsInSlot_ = false;
};

}  // namespace felohop
