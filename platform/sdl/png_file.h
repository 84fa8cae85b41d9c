// Saving the back surface as a PNG picture (SDL2_image).
#pragma once

#include <filesystem>

#include "engine/surface.h"

namespace felohop {

// Writes the surface as a 24-bit PNG; throws std::runtime_error naming the file on failure.
void SaveSurfacePng(const TSurface& surface, const std::filesystem::path& file);

}  // namespace felohop
