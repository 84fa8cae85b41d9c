#include "app/sleep.h"

#include <emscripten.h>

namespace felohop {

void SleepFor(uint64_t wait, uint64_t frequency) {
  // The browser's timers count whole milliseconds. The program's state is
  // unwound and rewound around the wait (ASYNCIFY), so the loop reads as a
  // native one.
  const uint64_t milliseconds = (wait * 1000 + frequency - 1) / frequency;
  emscripten_sleep(static_cast<unsigned>(milliseconds));
}

}  // namespace felohop
