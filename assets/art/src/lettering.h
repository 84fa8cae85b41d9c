// Text for the pictures: glyph outlines from a font file, loaded by path
// through FreeType so that the result never depends on the fonts installed.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

#include "assets/art/src/pen.h"

namespace felohop::art {

class Lettering {
 public:
  // Loads the font file; throws std::runtime_error when it cannot.
  explicit Lettering(const std::string& fontPath);
  ~Lettering();
  Lettering(const Lettering&) = delete;
  Lettering& operator=(const Lettering&) = delete;

  // Adds the outlines of `text` (UTF-8) to the current path, the baseline's
  // left end at (x, y), `size` pixels to the em, widths scaled by `squeeze`.
  void AddText(cairo_t* cr, std::string_view text, double x, double y, double size,
               double squeeze = 1.0) const;

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  cairo_font_face_t* face_ = nullptr;
};

// How a caption is inked: a vertical gradient fill, a dark outline around it
// and an optional drop shadow.
struct TextStyle {
  Rgb top{1, 1, 1};
  Rgb bottom{1, 1, 1};
  double outline = 2.0;  // total stroke width; half of it shows outside the glyph
  Rgb ink = kInk;
  double shadow = 0.0;  // offset of a drop shadow in ink, 0 for none
};

// Draws `text` so that its capital height is `capHeight` pixels, centred on
// (cx, baseline-centred vertically around cy), squeezed horizontally when it
// would be wider than maxWidth. Returns the drawn ink width.
double DrawCaption(cairo_t* cr, const Lettering& font, std::string_view text, double cx, double cy,
                   double capHeight, double maxWidth, const TextStyle& style);

}  // namespace felohop::art
