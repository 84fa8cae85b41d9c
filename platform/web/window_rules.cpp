/*
 * Refuses the display each permission in TWindowRules, for browser pages.
 */
#include "platform/sdl/window_rules.h"

namespace felohop {

TWindowRules WindowRules() {
  return {.FullScreen = false, .Resizable = false, .SystemPointer = false, .GpuWhenChosen = false};
}

}  // namespace felohop
