// Choosing how the game's picture reaches the screen. "gpu": SDL's
// accelerated renderer, the graphics card scales. "software": the window's
// own surface and the game's own copy, no OpenGL. "auto" takes the renderer
// only where a graphics card can be there and its OpenGL is not a software
// rasteriser. No SDL here, so that the rules can be checked on their own.
#pragma once

#include <optional>
#include <string_view>

namespace felohop {

enum class TPresentMode { Auto, Gpu, Software };

// "auto", "gpu" or "software"; nothing for any other text.
std::optional<TPresentMode> ParsePresentMode(std::string_view text);

// How the picture is enlarged: Sharp fills the screen or window with its
// shape kept (whole numbers where they fill it exactly, sharp bilinear
// elsewhere); Whole only ever by whole numbers, with wider black borders.
enum class TScaleMode { Sharp, Whole };

// "sharp" or "whole"; nothing for any other text.
std::optional<TScaleMode> ParseScaleMode(std::string_view text);

// True when an OpenGL renderer string names a rasteriser that runs on the
// processor: Mesa's llvmpipe, softpipe and swrast, and their kin.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// False when the video driver surely has no graphics card behind it: a
// driver without one (dummy, offscreen), or on Linux no DRI render node in
// /dev/dri, without which Mesa can only rasterise in software. Loads no
// OpenGL to find out.
bool MayHaveGpu(std::string_view videoDriver);

}  // namespace felohop
