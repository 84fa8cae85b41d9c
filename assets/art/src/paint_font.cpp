// The bitmap font, the status-line digits and the status-line labels,
// rendered from the bold sans-serif font with a dark outline so that they read
// over any background.
#include <string>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

bool HasGlyph(char c) {
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void PaintAsciiCell(cairo_t* cr, int pattern, const Lettering& font) {
  const char c = static_cast<char>(32 + pattern);
  if (!HasGlyph(c)) return;
  const TextStyle style{Hex(0xffffff), Hex(0xffd86a), 3.6, kInk, 0};
  DrawCaption(cr, font, std::string(1, c), 12, 20, 26, 23, style);
}

void PaintNumberCell(cairo_t* cr, int pattern, const Lettering& font) {
  const TextStyle style{Hex(0xfff6a0), Hex(0xffc21a), 2.6, kInk, 0};
  const std::string text = pattern < 10 ? std::string(1, static_cast<char>('0' + pattern))
                                        : std::string("\xC3\x97");  // multiplication sign
  DrawCaption(cr, font, text, 6, 9, pattern < 10 ? 12.5 : 9, 12, style);
}

void PaintLabel(cairo_t* cr, const char* name, double width, const Lettering& font) {
  const std::string id = name;
  const char* text = id == "score"    ? "SCORE"
                     : id == "time"   ? "TIME"
                     : id == "remain" ? "LIVES"
                                      : "HI-SCORE";
  const TextStyle style{Hex(0xffffff), Hex(0xb8e8ff), 2.6, kInk, 0};
  DrawCaption(cr, font, text, width / 2, 9, 11.5, width - 1, style);
}

}  // namespace felohop::art
