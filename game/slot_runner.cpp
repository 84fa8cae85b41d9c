/*
 * Turns input events into calls on the main form and numbers the slots in which its frame tick
 * runs or is held back. Deliver routes an event at once, so when Step is called the steering and
 * the form's input states already hold the slot's input. Focus and the pause key have separate
 * flags, and either one can hold back the tick. Callers deliver first and step afterwards; RunSlot
 * does both.
 */
#include "game/slot_runner.h"

#include "game/fhMain.h"

namespace felohop {

TSlotRunner::TSlotRunner(TMainForm& form, TStillSlots stillSlots, TPointer pointer)
    : form_(form), stillSlots_(stillSlots), pointer_(pointer) {}

bool TSlotRunner::Running() const { return active_ && !paused_ && form_.TimerEnabled(); }

void TSlotRunner::TogglePause() {
  paused_ = !paused_;
  if (paused_) form_.ShowPause();
}

bool TSlotRunner::Closed() const { return form_.CloseRequested(); }

void TSlotRunner::DeliverKey(TKey key, bool down) {
  // Stored before the form's key handler is called below, since that call passes this value along
  // with the key.
  if (key == TKey::Alt) altHeld_ = down;
  // A press of button 1 while paused is dropped; its release still counts.
  const bool button = !down || !paused_;
  switch (key) {
    case TKey::Z:
      if (button) form_.DXInput.DeviceButton(TInputDevice::KeyZ, down);
      break;
    case TKey::Space:
      if (button) form_.DXInput.DeviceButton(TInputDevice::KeySpace, down);
      break;
    case TKey::P:
    case TKey::Pause:
      if (down) TogglePause();
      break;
    default:
      steering_.Hold(key, down);
      break;
  }
  // Every key going down also reaches the form's key handler (Alt+Enter,
  // Esc, mute and volume). A display started again by Alt+Enter shows the
  // caption again while the game stands still.
  if (!down) return;
  const bool wasFullScreen = form_.FullScreen;
  form_.FormKeyDown(key, altHeld_);
  if (form_.FullScreen != wasFullScreen && StandsStill()) form_.ShowPause();
}

void TSlotRunner::DeliverPad(TPad pad, bool down) {
  if (pad == TPad::Start) {
    if (down) TogglePause();
  } else if (pad == TPad::Button) {
    if (!down || !paused_) form_.DXInput.DeviceButton(TInputDevice::Controller, down);
  } else {
    steering_.Hold(pad, down);
  }
}

void TSlotRunner::DeliverMove(int x, int y) {
  if (pointer_ == TPointer::Moved) form_.Display().SetPointerPos(x, y);
  if (paused_)
    form_.PointerMovedTo(x, y);
  else
    form_.DXDrawMouseMove(x, y);
}

void TSlotRunner::Deliver(const TInputEvent& event) {
  using TKind = TInputEvent::TKind;
  // Set even for input that the pause then drops, so a click while paused still makes the slot
  // count under OnlyWithInput.
  eventsInSlot_ = true;
  if (!listeners_.empty()) {
    TInputEvent stamped = event;
    stamped.Tick = slot_;
    for (ISlotListener* listener : listeners_) listener->EventDelivered(stamped);
  }
  switch (event.Kind) {
    case TKind::Move:
      DeliverMove(event.X, event.Y);
      break;
    case TKind::Click:
      if (!paused_) form_.DXDrawClick();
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
      if (active_ && !paused_) form_.ShowPause();
      active_ = false;
      break;
    // Leaves paused_ alone: a game paused by key before the focus went stays paused when the focus
    // returns.
    case TKind::Activate:
      if (!active_) form_.DXTimerActivate();
      active_ = true;
      break;
  }
}

// An event with an earlier Tick is delivered late rather than skipped: with slot_ at 5 and Ticks
// 3, 5 and 6, the first two go out and next stops at the 6.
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
  // Returning here leaves slot_ as it is: at 7, idle steps keep it at 7, and the next event is
  // stamped 7.
  if (!ticked && !eventsInSlot_ && stillSlots_ == TStillSlots::OnlyWithInput) return TSlot::Idle;
  if (ticked) RunTick();
  // Advanced before the listeners run, so Slot() read from within SlotEnded already gives the
  // following slot, while the argument names the one that ended.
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
