// The browser build carries no PNG writer (SDL2_image would add to every
// page's download for a replay runner option that only tests use): --shot
// says so.
#include "platform/sdl/png_file.h"

#include <stdexcept>

#include "platform/sdl/path_text.h"

namespace felohop {

void SaveSurfacePng(const TSurface& /*surface*/, const std::filesystem::path& file) {
  throw std::runtime_error("Cannot save \"" + Utf8Path(file) +
                           "\": this build of the game writes no PNG pictures");
}

}  // namespace felohop
