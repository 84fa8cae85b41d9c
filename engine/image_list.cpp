#include "engine/image_list.h"

#include <algorithm>

namespace felohop {

TPictureItem::TPictureItem(std::string name, int sheetWidth, int sheetHeight, int patternWidth,
                           int patternHeight, bool transparent, const std::vector<uint8_t>& rgb)
    : name_(std::move(name)),
      sheetWidth_(sheetWidth),
      sheetHeight_(sheetHeight),
      patternWidth_(patternWidth),
      patternHeight_(patternHeight),
      transparent_(transparent),
      pixels_(sheetWidth * sheetHeight),
      opaque_(sheetWidth * sheetHeight, 1) {
  if (rgb.size() != static_cast<size_t>(sheetWidth) * sheetHeight * 3)
    throw TListError(name_ + ": sheet data does not match its size");
  columns_ = patternWidth_ ? sheetWidth_ / patternWidth_ : 1;
  const int rows = patternHeight_ ? sheetHeight_ / patternHeight_ : 1;
  patternTotal_ = columns_ * rows;
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const uint8_t r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
    pixels_[i] = Rgb565(r, g, b);
    // The key is decided on the full 24-bit colour: only pure green is left
    // out, not the neighbours that fold onto it in 16 bits.
    if (transparent_ && r == 0 && g == 255 && b == 0) opaque_[i] = 0;
  }
}

void TPictureItem::Draw(TSurface& surface, int x, int y, int pattern) const {
  if (pattern < 0 || pattern >= patternTotal_) return;
  const int w = Width(), h = Height();
  const int sx = (pattern % columns_) * w;
  const int sy = (pattern / columns_) * h;
  // Clip the pattern's rectangle to the surface.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(w, surface.Width() - x), y1 = std::min(h, surface.Height() - y);
  for (int py = y0; py < y1; ++py) {
    const size_t src = static_cast<size_t>(sy + py) * sheetWidth_ + sx;
    uint16_t* dest = surface.Row(y + py) + x;
    if (!transparent_) {
      std::copy(pixels_.begin() + src + x0, pixels_.begin() + src + x1, dest + x0);
      continue;
    }
    for (int px = x0; px < x1; ++px)
      if (opaque_[src + px]) dest[px] = pixels_[src + px];
  }
}

}  // namespace felohop
