// `felohop --record FILE`: the input of a game in the window, written as the
// replay runner's input file while it is played, each event with the slot
// the slot runner counted for it, so that `felohop --headless --input FILE`
// plays the same game tick for tick.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "app/input_script.h"
#include "game/slot_runner.h"

namespace felohop {

class TInputRecorder : public ISlotListener {
 public:
  // Opens the file and writes its head with the game's seed; throws
  // std::runtime_error when the file cannot be written.
  TInputRecorder(const std::string& file, uint32_t seed);

  // An event about to be delivered; its Tick is its slot.
  void EventDelivered(const TInputEvent& event) override;
  // Writes what is buffered; throws std::runtime_error when the file fails.
  void Flush();

 private:
  std::string file_;
  std::ofstream out_;
};

}  // namespace felohop
