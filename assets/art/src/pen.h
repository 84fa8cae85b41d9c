// Drawing helpers shared by every painter: the palette type, the outline
// colour of the cartoon style and a few shapes that Cairo lacks.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace felohop::art {

// A colour with channels from 0 to 1.
struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// The dark plum every sprite is outlined with. Keying composites edge pixels
// over the same colour, so outlines and their anti-aliasing stay one hue.
constexpr Rgb kInk = Hex(0x2a2030);

Rgb Mix(Rgb a, Rgb b, double t);
// factor below 1 darkens toward black, above 1 lightens toward white.
Rgb Shade(Rgb c, double factor);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Adds an ellipse to the current path (a closed sub-path).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Adds a rectangle with rounded corners.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Fills the current path with `fill` and strokes it with the outline colour,
// then clears the path.
void FillInk(cairo_t* cr, Rgb fill, double outline, Rgb ink = kInk);
// Fills the current path with a vertical gradient from `top` to `bottom`
// between y0 and y1, then strokes it with the outline colour.
void FillInkGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline,
                     Rgb ink = kInk);

// A limb: a round-capped stroke along the current path, first in ink `outline`
// pixels wider, then in `fill`. Clears the path.
void Limb(cairo_t* cr, Rgb fill, double width, double outline, Rgb ink = kInk);

// A five-pointed star centred at (cx, cy), added to the current path.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, double turn);

// A small pseudo-random sequence with a fixed seed, so that scattered details
// (stars, grass, windows) come out the same on every run and every machine.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed ? seed : 1) {}
  // A value in [0, 1).
  double Next();
  // A value in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t state_;
};

}  // namespace felohop::art
