// The frame loop's wait for its next tick. The native build sleeps the
// thread (app/sleep.cpp); the browser build hands control back to the
// browser for the time, so that the page draws and takes its events
// (app/web/sleep.cpp). CMake builds the one that fits.
#pragma once

#include <cstdint>

namespace felohop {

// Waits until `wait` ticks of a counter running `frequency` ticks a second
// have passed, rounded up so that the tick is due on waking.
void SleepFor(uint64_t wait, uint64_t frequency);

}  // namespace felohop
