#include "game/slot_runner.h"

#include "game/fhMain.h"

namespace felohop {

TSlotRunner::TSlotRunner(TMainForm& form, TStillSlots stillSlots, TPointer pointer)
    : form_(form), stillSlots_(stillSlots), pointer_(pointer) {}

bool TSlotRunner::Running() const { return active_ && form_.TimerEnabled(); }

bool TSlotRunner::Closed() const { return form_.CloseRequested(); }

void TSlotRunner::DeliverKey(TKey key, bool down) {
  if (key == TKey::Alt) altHeld_ = down;
  switch (key) {
    case TKey::Z:
      form_.DXInput.DeviceButton(TInputDevice::KeyZ, down);
      break;
    case TKey::Space:
      form_.DXInput.DeviceButton(TInputDevice::KeySpace, down);
      break;
    default:
      steering_.Hold(key, down);
      break;
  }
  // Every key going down also reaches the form's key handler (Alt+Enter, Esc).
  if (down) form_.FormKeyDown(key, altHeld_);
}

void TSlotRunner::DeliverPad(TPad pad, bool down) {
  if (pad == TPad::Button)
    form_.DXInput.DeviceButton(TInputDevice::Controller, down);
  else
    steering_.Hold(pad, down);
}

void TSlotRunner::Deliver(const TInputEvent& event) {
  using TKind = TInputEvent::TKind;
  eventsInSlot_ = true;
  if (!listeners_.empty()) {
    TInputEvent stamped = event;
    stamped.Tick = slot_;
    for (ISlotListener* listener : listeners_) listener->EventDelivered(stamped);
  }
  switch (event.Kind) {
    case TKind::Move:
      if (pointer_ == TPointer::Moved) form_.Display().SetPointerPos(event.X, event.Y);
      form_.DXDrawMouseMove(event.X, event.Y);
      break;
    case TKind::Click:
      form_.DXDrawClick();
      break;
    case TKind::Down:
    case TKind::Up:
      DeliverKey(event.Key, event.Kind == TKind::Down);
      break;
    case TKind::PadDown:
    case TKind::PadUp:
      DeliverPad(event.Pad, event.Kind == TKind::PadDown);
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

void TSlotRunner::DeliverDue(std::span<const TInputEvent> events, size_t& next) {
  while (next < events.size() && events[next].Tick <= slot_ && !Closed()) Deliver(events[next++]);
}

void TSlotRunner::RunTick() {
  if (autoPlay_) {
    IDisplay& display = form_.Display();
    const TAutoPlayer::TAction action = autoPlayer_.Next(form_, display.PointerY());
    // Through the same path as the player's own mouse: the pointer goes
    // there, then the form hears of the move.
    if (action.Move) {
      display.SetPointerPos(action.X, action.Y);
      form_.DXDrawMouseMove(action.X, action.Y);
    }
    if (action.Click) form_.DXDrawClick();
  }
  steering_.Step(form_);
  form_.DXTimerTimer();
}

TSlotRunner::TSlot TSlotRunner::Step() {
  if (Closed()) return TSlot::Closed;
  const bool ticked = Running();
  if (!ticked && !eventsInSlot_ && stillSlots_ == TStillSlots::OnlyWithInput) return TSlot::Idle;
  if (ticked) RunTick();
  const long slot = slot_++;
  eventsInSlot_ = false;
  for (ISlotListener* listener : listeners_) listener->SlotEnded(slot, ticked, form_);
  return ticked ? TSlot::Ticked : TSlot::Paused;
}

TSlotRunner::TSlot TSlotRunner::RunSlot(std::span<const TInputEvent> events) {
  for (const TInputEvent& event : events) {
    if (Closed()) break;
    Deliver(event);
  }
  return Step();
}

}  // namespace felohop
