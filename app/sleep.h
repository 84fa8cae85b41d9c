// The native frame loop's wait for its next tick: the thread sleeps
// (app/frame_loop.cpp). The browser's loop never waits; the browser calls it
// at each animation frame (app/web/frame_loop.cpp).
#pragma once

#include <cstdint>

namespace felohop {

// Waits until `wait` ticks of a counter running `frequency` ticks a second
// have passed, rounded up so that the tick is due on waking.
void SleepFor(uint64_t wait, uint64_t frequency);

}  // namespace felohop
