// Which painter draws which picture of the catalog.
#pragma once

#include <cairo.h>

#include <functional>
#include <string_view>

#include "assets/art/src/lettering.h"
#include "assets/catalog.h"

namespace felohop::art {

// What painters may need besides the Cairo context.
struct PaintKit {
  const Lettering& font;
};

// Draws one pattern of the picture `spec`. The context's origin is the
// pattern's top-left corner, its clip the pattern's rectangle and its surface
// starts fully transparent.
using Painter = std::function<void(cairo_t* cr, int pattern, const catalog::PictureSpec& spec,
                                   const PaintKit& kit)>;

// The painter of the catalog picture with this name, or nullptr. Picture
// names are unique across all lists.
const Painter* FindPainter(std::string_view pictureName);

}  // namespace felohop::art
