// How one input event reaches the game, the same for the window's loop and
// the replay runner: clicks and keys to the main form and its input states,
// the sideways keys, the d-pad and the stick to the steering, the focus to
// the form's pause. A recorder, when one is set, hears every event as it is
// delivered, so a recording holds exactly what the game was given.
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

 private:
  TMainForm& form_;
  TSteering steering_;
  TInputRecorder* recorder_ = nullptr;
  bool active_ = true;
  bool altHeld_ = false;
};

}  // namespace felohop
