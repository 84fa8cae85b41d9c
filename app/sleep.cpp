/*
 * Blocks the calling thread; one tick at 3 MHz becomes 1 microsecond, not 0.
 */
#include "app/sleep.h"

#include <chrono>
#include <thread>

namespace felohop {

void SleepFor(uint64_t wait, uint64_t frequency) {
  // To the microsecond.
  const uint64_t microseconds = (wait * 1000000 + frequency - 1) / frequency;
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace felohop
