/*
 * Turns each input event into calls on the main form and the steering, and keeps the slot count.
 * Deliver marks the current slot as holding events, hands the recorder a copy stamped with that
 * slot, and only then acts on the event. SlotRan and SlotPaused move the count on and clear the
 * mark, so the caller must report ticks and standstills as they happen.
 */
#include "app/input_delivery.h"

#include "app/input_recorder.h"
#include "game/fhMain.h"

namespace felohop {
namespace {

void HoldKey(TMainForm& form, TSteering& steering, TKey key, bool down) {
  switch (key) {
    case TKey::Z:
      form.DXInput.DeviceButton(TInputDevice::KeyZ, down);
      break;
    case TKey::Space:
      form.DXInput.DeviceButton(TInputDevice::KeySpace, down);
      break;
    case TKey::Left:
      steering.Hold(TSteerInput::KeyLeft, down);
      break;
    case TKey::Right:
      steering.Hold(TSteerInput::KeyRight, down);
      break;
    case TKey::A:
      steering.Hold(TSteerInput::KeyA, down);
      break;
    case TKey::D:
      steering.Hold(TSteerInput::KeyD, down);
      break;
    // No input state is held for these; they reach the form only as key presses, through
    // FormKeyDown in Deliver.
    case TKey::Escape:
    case TKey::Return:
    case TKey::Alt:
      break;
  }
}

void HoldPad(TMainForm& form, TSteering& steering, TPad pad, bool down) {
  switch (pad) {
    case TPad::Left:
      steering.Hold(TSteerInput::PadLeft, down);
      break;
    case TPad::Right:
      steering.Hold(TSteerInput::PadRight, down);
      break;
    case TPad::Button:
      form.DXInput.DeviceButton(TInputDevice::Controller, down);
      break;
  }
}

}  // namespace

bool TInputDelivery::SlotPaused() {
  // Without new events a standstill uses up no slot: with slot_ at 5, one event and then two calls
  // give true and false, and slot_ stays at 6.
  if (!eventsInSlot_) return false;
  ++slot_;
  eventsInSlot_ = false;
  return true;
}

void TInputDelivery::Deliver(const TInputEvent& event) {
  using TKind = TInputEvent::TKind;
  eventsInSlot_ = true;
  if (recorder_ != nullptr) {
    TInputEvent stamped = event;
    stamped.Tick = slot_;
    recorder_->Record(stamped);
  }
  switch (event.Kind) {
    case TKind::Move:
      form_.DXDrawMouseMove(event.X, event.Y);
      break;
    case TKind::Click:
      form_.DXDrawClick();
      break;
    case TKind::Down:
    case TKind::Up: {
      const bool down = event.Kind == TKind::Down;
      // Set before FormKeyDown below, which is passed the new Alt state even for Alt's own press.
      if (event.Key == TKey::Alt) altHeld_ = down;
      HoldKey(form_, steering_, event.Key, down);
      // The form sees every key going down first (Alt+Enter, Esc).
      if (down) form_.FormKeyDown(KeyCode(event.Key), altHeld_);
      break;
    }
    case TKind::PadDown:
    case TKind::PadUp:
      HoldPad(form_, steering_, event.Pad, event.Kind == TKind::PadDown);
      break;
    case TKind::Stick:
      steering_.Stick(event.X);
      break;
    case TKind::Deactivate:
      if (active_) form_.DXTimerDeactivate();
      active_ = false;
      break;
    case TKind::Activate:
      if (!active_) form_.DXTimerActivate();
      active_ = true;
      break;
  }
}

}  // namespace felohop
