// Draws a whole picture sheet, pattern by pattern, and keys it.
#pragma once

#include "assets/art/src/keying.h"
#include "assets/art/src/painters.h"
#include "assets/catalog.h"

namespace felohop::art {

RgbImage RenderSheet(const catalog::PictureSpec& spec, const Painter& painter, const PaintKit& kit);

}  // namespace felohop::art
