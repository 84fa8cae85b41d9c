/*
 * Grants the display each permission in TWindowRules, as desktops do.
 */
#include "platform/sdl/window_rules.h"

namespace felohop {

TWindowRules WindowRules() {
  return {.FullScreen = true, .Resizable = true, .SystemPointer = true, .GpuWhenChosen = true};
}

}  // namespace felohop
