// Starting SDL's video on a display the player can see. Left to itself SDL
// falls back on its offscreen driver when no display answers, and the game
// would run unseen and never end; here the drivers that need no display
// (offscreen, dummy) are used only when SDL_VIDEODRIVER names them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace felohop {

// Starts SDL's video subsystem. Returns false, with the cause in `why`, when
// no display could be opened.
bool StartSdlVideo(std::string& why);

// SDL's video drivers in SDL's order, without those that need no display,
// joined by commas as SDL_VIDEODRIVER takes them.
std::string DisplayDrivers(const std::vector<std::string>& available);

// Why no display could be opened, from the environment's DISPLAY and
// WAYLAND_DISPLAY (null when unset) and SDL's last error.
std::string NoDisplayCause(const char* display, const char* waylandDisplay,
                           std::string_view sdlError);

}  // namespace felohop
