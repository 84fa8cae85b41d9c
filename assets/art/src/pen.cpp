/*
 * Shape helpers add to Cairo's current path, and paint helpers then consume it, so a caller builds
 * a shape first and inks it next. The paint helpers leave their colour, line width and, where they
 * set them, caps and joins in the context for whatever is drawn afterwards.
 */
#include "assets/art/src/pen.h"

#include <cmath>
#include <numbers>

namespace felohop::art {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb c, double factor) {
  if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor};
  // The excess over 1 is the share of white: 1.15 moves each channel 15% of the way, and 2 gives
  // pure white.
  return Mix(c, Rgb{1, 1, 1}, factor - 1.0);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Only the path is built under this scale; it survives the restore, so a later stroke has an
  // even width. Both radii must be nonzero, since Cairo rejects a scale of 0 and puts the context
  // in an error state.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void FillInk(cairo_t* cr, Rgb fill, double outline, Rgb ink) {
  SetColor(cr, fill);
  if (outline > 0) {
    // The stroke is centred on the edge, so half of the outline covers the fill and half lies
    // outside the shape.
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void FillInkGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outline,
                     Rgb ink) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, gradient);
  // The context holds its own reference to the gradient, so ours can be dropped before painting.
  cairo_pattern_destroy(gradient);
  if (outline > 0) {
    cairo_fill_preserve(cr);
    SetColor(cr, ink);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void Limb(cairo_t* cr, Rgb fill, double width, double outline, Rgb ink) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, ink);
  cairo_set_line_width(cr, width + 2 * outline);
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? inner : outer;
    // Points are 36 degrees apart, alternating outer and inner; the quarter turn back puts the
    // first at the top when `turn` is 0.
    const double a = turn - std::numbers::pi / 2 + i * std::numbers::pi / 5;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

double Scatter::Next() {
  // xorshift32: fixed, portable, good enough for placing decorations.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the upper 24 bits and divides by 2^24, so the largest result stays just below 1. The
  // state never becomes 0, from which the shifts could not escape, because the constructor
  // replaces a zero seed.
  return (state_ >> 8) / 16777216.0;
}

}  // namespace felohop::art
