/*
 * Starts SDL's video with a driver that can show a window, and words the reason when that fails.
 * StartSdlVideo takes a driver named in SDL_VIDEODRIVER as it stands; otherwise it hands SDL the
 * names DisplayDrivers lets through and has NoDisplayCause explain a failure from the environment.
 */
#include "platform/sdl/video_start.h"

#include <SDL.h>

#include <cstdlib>

namespace felohop {

// Keeps the given order, as SDL tries the names in turn: "x11", "dummy", "wayland" gives
// "x11,wayland".
std::string DisplayDrivers(const std::vector<std::string>& available) {
  std::string list;
  for (const std::string& driver : available) {
    // Drivers without a screen: no window the player could see.
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

std::string NoDisplayCause(const char* display, const char* waylandDisplay,
                           std::string_view sdlError) {
  // A variable set to nothing counts as unset; null is tested first because getenv returns it for
  // an absent one.
  const bool x11 = display && *display;
  const bool wayland = waylandDisplay && *waylandDisplay;
  std::string cause;
  if (!x11 && !wayland) {
    cause = "no display to show the game on: DISPLAY is not set (nor WAYLAND_DISPLAY)";
  } else if (x11 && !wayland) {
    cause = "cannot open the display \"" + std::string(display) +
            "\" (DISPLAY): no X server answers there";
  } else if (!x11) {
    // The first branch ruled out both being unset, so waylandDisplay is not null here.
    cause = "cannot open the Wayland display \"" + std::string(waylandDisplay) +
            "\" (WAYLAND_DISPLAY): no compositor answers there";
  } else {
    cause = "cannot open the display \"" + std::string(display) +
            "\" (DISPLAY) nor the Wayland display \"" + std::string(waylandDisplay) +
            "\" (WAYLAND_DISPLAY)";
  }
  if (!sdlError.empty()) cause += " (" + std::string(sdlError) + ")";
  return cause + ". SDL_VIDEODRIVER=offscreen runs the game without a display.";
}

bool StartSdlVideo(std::string& why) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A named driver is tried unfiltered, which lets the offscreen advice above work.
  if (asked && *asked) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    why = "cannot start the video driver \"" + std::string(asked) +
          "\" (SDL_VIDEODRIVER): " + SDL_GetError();
    return false;
  }
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
  // Must come before SDL_Init, which picks the driver.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, DisplayDrivers(available).c_str());
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  why = NoDisplayCause(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), SDL_GetError());
  return false;
}

}  // namespace felohop
