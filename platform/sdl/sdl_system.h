// System services on SDL2: a real sleep and a seed from the clock.
#pragma once

#include <SDL.h>

#include <chrono>

#include "platform/platform.h"

namespace felohop {

class TSdlSystem : public ISystem {
 public:
  void Sleep(int milliseconds) override { SDL_Delay(static_cast<Uint32>(milliseconds)); }
  uint32_t ClockSeed() override {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
};

}  // namespace felohop
