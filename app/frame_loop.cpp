/*
 * Drives the loop on the calling thread: each turn's answer decides whether to continue, sleep,
 * block or finish.
 */
#include "app/frame_loop.h"

#include "app/sleep.h"

namespace felohop {

int RunFrameLoop(std::unique_ptr<IFrameLoop> loop) {
  constexpr uint64_t kMicrosecondsPerSecond = 1000000;
  for (;;) {
    uint64_t wait = 0;
    switch (loop->Turn(wait)) {
      case IFrameLoop::TNext::Turn:
        break;
      case IFrameLoop::TNext::Tick:
        SleepFor(wait, kMicrosecondsPerSecond);
        break;
      case IFrameLoop::TNext::Events:
        loop->WaitForEvents();
        break;
      case IFrameLoop::TNext::End:
        // The status is taken before `loop`, owned here, is destroyed.
        return loop->Finish();
    }
  }
}

}  // namespace felohop
