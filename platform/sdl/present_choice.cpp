/*
 * Turns option texts into modes and judges whether a graphics card can draw the picture.
 * MayHaveGpu goes by the video driver's name and, for the Linux drivers, by what /dev/dri lists,
 * so it needs no renderer; IsSoftwareRasteriser needs the string of an OpenGL context that already
 * exists.
 */
#include "platform/sdl/present_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace felohop {

std::optional<TPresentMode> ParsePresentMode(std::string_view text) {
  if (text == "auto") return TPresentMode::Auto;
  if (text == "gpu") return TPresentMode::Gpu;
  if (text == "software") return TPresentMode::Software;
  return std::nullopt;
}

std::optional<TScaleMode> ParseScaleMode(std::string_view text) {
  if (text == "sharp") return TScaleMode::Sharp;
  if (text == "whole") return TScaleMode::Whole;
  return std::nullopt;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Searched for inside the string, since a version or device may surround the name. An empty
  // string matches none and gives false.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                           "swiftshader", "gdi generic"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

bool MayHaveGpu(std::string_view videoDriver) {
  if (videoDriver == "dummy" || videoDriver == "offscreen" || videoDriver == "evdev") return false;
  if (videoDriver == "x11" || videoDriver == "wayland" || videoDriver == "kmsdrm") {
    std::error_code error;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception, hence
    // false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
      if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
  }
  return true;  // Windows, macOS and others: ask their renderer
}

}  // namespace felohop
