// The window's loop, turn by turn, and what drives it. The game in a window
// (app/sdl_game.cpp) gives its loop as turns that never wait; the driver
// owns the waiting. The native program keeps the thread: it sleeps until the
// next tick, or until an event while the game stands still
// (app/frame_loop.cpp). A browser's page has no thread to keep: the browser
// calls for a turn at every animation frame and gets its own turn between
// them (app/web/frame_loop.cpp). CMake builds the one that fits.
#pragma once

#include <cstdint>
#include <memory>

namespace felohop {

class ISlotListener;

class IFrameLoop {
 public:
  // What the loop waits for after a turn.
  enum class TNext {
    Turn,    // nothing: the next turn may come at once
    Tick,    // the next tick, due in the microseconds given
    Events,  // an event: the game stands still
    End,     // nothing more: the game was asked to close, or failed
  };

  virtual ~IFrameLoop() = default;
  // One turn: the events since the last tick and a slot, when one is due.
  // Never waits; with Tick, `wait` is set to the microseconds until it is due.
  virtual TNext Turn(uint64_t& wait) = 0;
  // Sleeps until an event arrives, then handles every one waiting.
  virtual void WaitForEvents() = 0;
  // Handles every event waiting, without waiting for one.
  virtual void HandleEvents() = 0;
  // Writes the best score and the player's settings now when they changed
  // since start-up or the last call (a page may be closed at any moment; the
  // native game writes them at its end). True when it wrote; errors are
  // reported, not thrown.
  virtual bool SaveChanges() = 0;
  // Adds a listener to the game's slots (not owned; it must outlive the loop).
  virtual void AddListener(ISlotListener* listener) = 0;
  // Shuts the game down after the last turn; returns the program's exit status.
  virtual int Finish() = 0;
};

// Runs `loop` turn by turn until it ends, then finishes it. Natively it
// returns the exit status, the loop destroyed. In the browser it hands the
// loop to the page's animation frames and does not return to its caller
// (whose locals are then gone): at the end it finishes the loop, shuts SDL
// down and ends the program with the status itself.
int RunFrameLoop(std::unique_ptr<IFrameLoop> loop);

}  // namespace felohop
