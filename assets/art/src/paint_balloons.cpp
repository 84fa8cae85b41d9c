// Balloons: a shiny round balloon with a knot and a string, gently bobbing;
// and its burst, a flash followed by flying scraps of rubber.
#include <cmath>
#include <numbers>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

constexpr double kPi = std::numbers::pi;

Rgb ColourOf(int colour) {
  static constexpr Rgb kColours[4] = {Hex(0x3f86f0), Hex(0x48c24a), Hex(0xa552dc), Hex(0xec3f45)};
  return kColours[colour];
}

// The balloon centred at (cx, cy) with radii rx, ry; its knot below.
void BalloonBody(cairo_t* cr, Rgb base, double cx, double cy, double rx, double ry) {
  // Knot.
  cairo_move_to(cr, cx, cy + ry - 1);
  cairo_line_to(cr, cx - 2.6, cy + ry + 3.2);
  cairo_line_to(cr, cx + 2.6, cy + ry + 3.2);
  cairo_close_path(cr);
  FillInk(cr, Shade(base, 0.8), 1.2);
  // Body, slightly pear-shaped.
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - ry);
  cairo_curve_to(cr, cx + rx * 1.35, cy - ry, cx + rx * 1.2, cy + ry * 0.75, cx, cy + ry);
  cairo_curve_to(cr, cx - rx * 1.2, cy + ry * 0.75, cx - rx * 1.35, cy - ry, cx, cy - ry);
  cairo_close_path(cr);
  cairo_pattern_t* shade =
      cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, 1, cx, cy, rx * 1.3);
  const Rgb light = Shade(base, 1.35), dark = Shade(base, 0.72);
  cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(shade, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, shade);
  cairo_pattern_destroy(shade);
  cairo_fill_preserve(cr);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Shine.
  Ellipse(cr, cx - rx * 0.42, cy - ry * 0.45, rx * 0.18, ry * 0.26);
  FillInk(cr, Hex(0xffffff), 0);
  Ellipse(cr, cx - rx * 0.55, cy - ry * 0.05, rx * 0.07, ry * 0.08);
  FillInk(cr, Hex(0xffffff), 0);
}

void String(cairo_t* cr, double x, double y0, double y1, double sway) {
  cairo_move_to(cr, x, y0);
  cairo_curve_to(cr, x + sway, y0 + (y1 - y0) * 0.35, x - sway, y0 + (y1 - y0) * 0.7,
                 x + sway * 0.5, y1);
  Limb(cr, Hex(0xf4f0e8), 1.0, 0.6);
}

}  // namespace

void PaintBalloon(cairo_t* cr, int pattern, int colour) {
  const double phase = pattern * 2 * kPi / 6;
  const double dy = 1.2 * std::sin(phase);
  const double stretch = 0.5 * std::cos(phase);
  const double cx = 20, cy = 17.6 + dy, rx = 14.2 - stretch * 0.3, ry = 15.2 + stretch;
  String(cr, cx, cy + ry + 3, 49, 2.2 * std::cos(phase));
  BalloonBody(cr, ColourOf(colour), cx, cy, rx, ry);
}

void PaintBalloonBurst(cairo_t* cr, int pattern, int colour) {
  const Rgb base = ColourOf(colour);
  // The balloon's centre is at (25, 26) in the burst's coordinates.
  const double cx = 25, cy = 26;
  const double progress = pattern / 5.0;
  if (pattern == 0) {
    // The rubber tears: a ragged, swollen balloon with a flash on it.
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
      const double a = i * 2 * kPi / 16;
      const double r = (i % 2 ? 14.5 : 17.5);
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * 1.05 * std::sin(a));
    }
    cairo_close_path(cr);
    FillInkGradient(cr, Shade(base, 1.3), Shade(base, 0.8), cy - 17, cy + 17, 1.5);
  }
  // The flash: a star that grows and fades away after the first frames.
  if (pattern <= 2) {
    const double outer = 9 + pattern * 7;
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
      const double a = i * 2 * kPi / 16 + pattern * 0.2;
      const double r = i % 2 ? outer * 0.45 : outer;
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    FillInk(cr, pattern == 2 ? Hex(0xfff4b0) : Hex(0xffffff), 1.4, Hex(0xf0a020));
  }
  // Scraps of rubber flying outward and shrinking.
  if (pattern >= 1) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * 2 * kPi / 8 + 0.3;
      const double dist = 9 + progress * 11;
      const double size = 5.5 - progress * 2.5;
      const double x = cx + dist * std::cos(a);
      const double y = cy + dist * std::sin(a) + progress * progress * 6;
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a + pattern * 0.9);
      cairo_move_to(cr, -size, -size * 0.4);
      cairo_curve_to(cr, 0, -size * 1.1, size * 0.6, -size * 0.2, size, size * 0.5);
      cairo_line_to(cr, -size * 0.3, size * 0.3);
      cairo_close_path(cr);
      cairo_restore(cr);
      FillInk(cr, i % 2 ? base : Shade(base, 1.25), 1.2);
    }
  }
  // Sparkles left in the air once the flash is gone.
  if (pattern >= 3) {
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2 + kPi / 4 + pattern * 0.3;
      const double dist = 7 + (pattern - 3) * 4;
      Star(cr, cx + dist * std::cos(a), cy + dist * std::sin(a), 4.2 - (pattern - 3), 1.7, a);
      FillInk(cr, Hex(0xfff09a), 1.0, Hex(0xe08a20));
    }
  }
  // The string falls away.
  String(cr, cx, 46 + progress * 8, 60 + progress * 8, 2.0);
}

}  // namespace felohop::art
