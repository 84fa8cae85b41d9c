// The slot runner: one timer slot of the game, the same for the window's
// loop, the replay runner, the tests and a browser's per-frame callback. A
// slot is the slot's input delivered (Deliver), then the slot stepped (Step):
// when the game runs, the built-in player acts (when it plays), the held
// keys, d-pad and stick steer and the frame tick runs; the slot is counted
// and its listeners hear of it (the dump, a recording, screenshots).
//
// It owns no time and never sleeps: the caller decides when a slot is due
// (every 33 ms in the window, at once in a replay, once per animation frame
// in a browser) and what to do while the game stands still.
//
// Slots are numbered from 1 as the replay runner counts ticks: one per tick
// that ran, and one for a slot in which the game stood still (paused, or its
// display stopped). A replay counts every such slot; the window, which waits
// for events while the game stands still, counts one only when events came
// (TStillSlots::OnlyWithInput), so that `--headless --input` of a recording
// runs the same ticks.
//
// How an event reaches the game: a click and the keys Z and Space to the
// main form's input states (button 1), the sideways keys, the d-pad and the
// stick to the steering, every key going down to the form's key handler
// (Alt+Enter, Esc, mute and volume), a move to the form's mouse handler, and
// the focus to the form's pause.
//
// The pause: P, the Pause key or a controller's Start button stop the game
// until one of them is pressed again, as the loss of the focus does. While
// the game stands still for either reason the field shows the caption
// "PAUSE". While paused by the key, the player's clicks and presses of
// button 1 are dropped (the press that resumes must not also start a game)
// and a move only places the pointer, so that the carriers stay put and do
// not jump when play goes on.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "game/autoplay.h"
#include "game/input_event.h"
#include "game/steering.h"

namespace felohop {

class TMainForm;

// Hears what the slot runner does. Both calls come with the slot's number.
class ISlotListener {
 public:
  virtual ~ISlotListener() = default;
  // An event is about to be delivered; its Tick is the slot it belongs to.
  virtual void EventDelivered(const TInputEvent& /*event*/) {}
  // Slot `slot` ended: a tick ran in it (ticked) or the game stood still.
  virtual void SlotEnded(long /*slot*/, bool /*ticked*/, const TMainForm& /*form*/) {}
};

class TSlotRunner {
 public:
  // What became of a Step.
  enum class TSlot {
    Ticked,  // the frame tick ran
    Paused,  // the game stood still: a slot without a tick
    Idle,    // the game stood still and no event came: no slot (OnlyWithInput)
    Closed,  // the game was asked to close: no slot, and none will come
  };
  // Which slots in which the game stands still count (see above).
  enum class TStillSlots { Every, OnlyWithInput };
  // Where a Move's pointer is: the events come from a file or a test, and the
  // runner puts the display's pointer at (X, Y) before the form hears of the
  // move (Moved); or the system's pointer is there already (AlreadyThere).
  enum class TPointer { Moved, AlreadyThere };

  explicit TSlotRunner(TMainForm& form, TStillSlots stillSlots = TStillSlots::Every,
                       TPointer pointer = TPointer::Moved);
  TSlotRunner(const TSlotRunner&) = delete;
  TSlotRunner& operator=(const TSlotRunner&) = delete;

  // The built-in player acts before every tick while this is on.
  void SetAutoPlay(bool on) { autoPlay_ = on; }
  // Adds a listener (not owned; it must stay while the runner delivers or steps).
  void AddListener(ISlotListener* listener) { listeners_.push_back(listener); }

  // Delivers one event of the current slot now; its Tick is not read.
  void Deliver(const TInputEvent& event);
  // Delivers, from `next` on, the events of a list sorted by Tick whose Tick
  // is at most the current slot, moving `next` past them; stops after an
  // event that closes the game.
  void DeliverDue(std::span<const TInputEvent> events, size_t& next);
  // Ends the current slot: runs the tick when the game runs (Running).
  TSlot Step();
  // Deliver each event in turn (up to one that closes the game), then Step.
  TSlot RunSlot(std::span<const TInputEvent> events);

  // The slot that events delivered now belong to, from 1.
  long Slot() const { return slot_; }
  // The application has the focus, as the delivered focus events left it.
  bool Active() const { return active_; }
  // A Step now runs a tick: active, not paused by the key, and the form's
  // frame timer may fire.
  bool Running() const;
  // Paused by the pause key (or the controller's Start).
  bool Paused() const { return paused_; }
  // Alt is held, as the delivered Alt events left it.
  bool AltHeld() const { return altHeld_; }
  // Esc or the window's close box asked the game to close.
  bool Closed() const;

 private:
  void DeliverKey(TKey key, bool down);
  void DeliverPad(TPad pad, bool down);
  void DeliverMove(int x, int y);
  // The pause key went down: pauses or resumes.
  void TogglePause();
  // The game stands still (no focus, or paused): the form shows it.
  bool StandsStill() const { return !active_ || paused_; }
  // The built-in player's move or click, the steering, the frame tick.
  void RunTick();

  TMainForm& form_;
  TStillSlots stillSlots_;
  TPointer pointer_;
  TSteering steering_;
  TAutoPlayer autoPlayer_;
  bool autoPlay_ = false;
  std::vector<ISlotListener*> listeners_;
  bool active_ = true;
  bool paused_ = false;
  bool altHeld_ = false;
  long slot_ = 1;
  bool eventsInSlot_ = false;
};

}  // namespace felohop
