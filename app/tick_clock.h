// When the next frame tick may run: one every 33 ms, on a steady rhythm,
// but after a stall (a slow frame, a dragged window) the game carries on
// from the moment it gets control again instead of running the missed ticks
// in a burst, so a slow machine plays slower, never in bigger steps.
// Times are in any unit the caller counts in (performance-counter ticks).
#pragma once

#include <cstdint>

namespace felohop {

class TTickClock {
 public:
  explicit TTickClock(uint64_t period) : period_(period) {}

  // True when a tick may run at time now.
  bool Due(uint64_t now) const { return !scheduled_ || now >= due_; }
  // Time left until the next tick may run (0 when due).
  uint64_t Wait(uint64_t now) const { return Due(now) ? 0 : due_ - now; }
  // A tick started at `started` and ended at `ended`.
  void Ticked(uint64_t started, uint64_t ended) {
    due_ = (scheduled_ ? due_ : started) + period_;
    if (due_ < ended) due_ = ended;
    scheduled_ = true;
  }
  // Ticks stopped (the application went inactive); the next one runs at once.
  void Reset() { scheduled_ = false; }

 private:
  uint64_t period_;
  uint64_t due_ = 0;
  bool scheduled_ = false;
};

}  // namespace felohop
