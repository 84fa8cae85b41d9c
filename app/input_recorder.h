// `felohop --record FILE`: the input of a game in the window, written as the
// replay runner's input file while it is played. Every event is written with
// the timer slot it is delivered before, counted as the replay runner counts
// them: one slot per tick, and one per wait while the game is paused, so
// that `felohop --headless --input FILE` plays the same game tick for tick.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "app/input_script.h"

namespace felohop {

class TInputRecorder {
 public:
  // Opens the file and writes its head with the game's seed; throws
  // std::runtime_error when the file cannot be written.
  TInputRecorder(const std::string& file, uint32_t seed);

  // An event about to be delivered before the coming slot.
  void Record(TInputEvent event);
  // The coming slot ran a tick.
  void SlotRan() {
    ++slot_;
    eventsInSlot_ = false;
  }
  // The game is paused (or its display stopped): the events recorded since
  // the last slot belong to a slot in which no tick ran.
  void SlotPaused();
  // Writes what is buffered; throws std::runtime_error when the file fails.
  void Flush();

 private:
  std::string file_;
  std::ofstream out_;
  long slot_ = 1;
  bool eventsInSlot_ = false;
};

}  // namespace felohop
