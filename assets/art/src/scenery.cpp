/*
 * Draws landscape pieces straight onto the caller's cairo context, so whatever is called later
 * covers what came before. The functions follow one pattern: build a path or gradient, set it as
 * the source, then fill, stroke or paint. None of them saves or restores the context, so the last
 * source and line width stay set on return. Fills and strokes use up the path, and the pieces that
 * add shapes without starting a new path count on finding it empty. StarField and WalkingPath also
 * draw numbers from the caller's Scatter, so the order of those calls affects the picture.
 */
#include "assets/art/src/scenery.h"

#include <cmath>
#include <numbers>

namespace felohop::art {

constexpr double kPi = std::numbers::pi;

// The arguments mix a size with a position: w is a width, but y1 is the absolute bottom edge.
// WalkingPath passes 0, 452, 640, 480 and gets a band 28 pixels high.
void VerticalGradient(cairo_t* cr, double x, double y0, double w, double y1,
                      std::initializer_list<Stop> stops) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const Stop& s : stops)
    cairo_pattern_add_color_stop_rgb(gradient, s.at, s.colour.r, s.colour.g, s.colour.b);
  cairo_rectangle(cr, x, y0, w, y1 - y0);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this only gives up the local
  // one.
  cairo_pattern_destroy(gradient);
}

void Sky(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const Stop& s : stops)
    cairo_pattern_add_color_stop_rgb(gradient, s.at, s.colour.r, s.colour.g, s.colour.b);
  cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
}

void Ridge(cairo_t* cr, double baseY, double amplitude, double wavelength, double phase, Rgb top,
           Rgb bottom, double rim) {
  // The weights 0.65 and 0.35 add up to 1, which keeps the crest within amplitude of baseY. The
  // sum is subtracted because y grows downward.
  auto crest = [&](double x) {
    return baseY - amplitude * (0.65 * std::sin(2 * kPi * x / wavelength + phase) +
                                0.35 * std::sin(2 * kPi * x / (wavelength * 0.43) + phase * 1.7));
  };
  cairo_new_path(cr);
  cairo_move_to(cr, -2, 482);
  // Samples run from -2 to exactly 642, meeting the corner points, so the slanted ends and the
  // closing edge stay off the screen.
  for (int x = -2; x <= 642; x += 4) cairo_line_to(cr, x, crest(x));
  cairo_line_to(cr, 642, 482);
  cairo_close_path(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, baseY - amplitude, 0, 480);
  cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  if (rim > 0) {
    cairo_new_path(cr);
    // Half a rim lower, the centred stroke covers crest to crest + rim and stays inside the ridge.
    for (int x = -2; x <= 642; x += 4) cairo_line_to(cr, x, crest(x) + rim * 0.5);
    SetColor(cr, Shade(top, 1.25));
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
  }
}

void RoundTree(cairo_t* cr, double x, double groundY, double r, Rgb crown) {
  cairo_rectangle(cr, x - r * 0.14, groundY - r * 1.3, r * 0.28, r * 1.3);
  SetColor(cr, Hex(0x7a5230));
  cairo_fill(cr);
  // For r = 20 the trunk reaches 26 above the ground and the main crown spans 14 to 50, so the
  // crown, filled second, hides the trunk's top.
  const double cy = groundY - r * 1.6;
  Ellipse(cr, x, cy, r, r * 0.9);
  Ellipse(cr, x - r * 0.55, cy + r * 0.25, r * 0.6, r * 0.55);
  Ellipse(cr, x + r * 0.55, cy + r * 0.25, r * 0.6, r * 0.55);
  SetColor(cr, crown);
  cairo_fill(cr);
  Ellipse(cr, x - r * 0.3, cy - r * 0.3, r * 0.4, r * 0.3);
  SetColor(cr, Shade(crown, 1.2));
  cairo_fill(cr);
}

void Pine(cairo_t* cr, double x, double groundY, double h, Rgb colour) {
  cairo_new_path(cr);
  for (int tier = 0; tier < 3; ++tier) {
    // Tiers overlap from the top down: for h = 100 they span 100 to 48, 78 to 30 and 56 to 12
    // above the ground, with half widths 16, 23 and 30. The trunk rises to 14 and so meets the
    // lowest tier.
    const double top = groundY - h + tier * h * 0.22;
    const double bottom = groundY - h * 0.12 - (2 - tier) * h * 0.18;
    const double half = h * (0.16 + tier * 0.07);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + half, bottom);
    cairo_line_to(cr, x - half, bottom);
    cairo_close_path(cr);
  }
  cairo_rectangle(cr, x - h * 0.04, groundY - h * 0.14, h * 0.08, h * 0.14);
  SetColor(cr, colour);
  cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double strength) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(glow, 0, colour.r, colour.g, colour.b, strength);
  // The outer stop repeats the colour and changes only alpha, so the glow fades without shifting
  // in hue.
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void StarField(cairo_t* cr, Scatter& scatter, int count, double maxY, double brightness) {
  for (int i = 0; i < count; ++i) {
    const double x = scatter.Range(0, 640);
    const double y = scatter.Range(24, maxY);
    const double size = scatter.Next();
    // Falls from nearly full brightness at the top to 0.4 of it at maxY.
    const double fade = brightness * (1.0 - 0.6 * y / maxY);
    if (size > 0.93) {
      // A twinkling cross for the few bright ones.
      SetColor(cr, Hex(0xfff8e0), fade);
      cairo_set_line_width(cr, 0.8);
      cairo_move_to(cr, x - 3, y);
      cairo_line_to(cr, x + 3, y);
      cairo_move_to(cr, x, y - 3);
      cairo_line_to(cr, x, y + 3);
      cairo_stroke(cr);
    }
    cairo_arc(cr, x, y, 0.5 + size * 0.9, 0, 2 * kPi);
    SetColor(cr, size > 0.5 ? Hex(0xfff4d0) : Hex(0xd8e4ff), fade);
    cairo_fill(cr);
  }
}

void WalkingPath(cairo_t* cr, Rgb path, Rgb grass, Scatter& scatter) {
  VerticalGradient(cr, 0, 452, 640, 480, {{0, Shade(path, 1.1)}, {1, Shade(path, 0.85)}});
  // Pebbles.
  for (int i = 0; i < 70; ++i) {
    Ellipse(cr, scatter.Range(0, 640), scatter.Range(462, 478), scatter.Range(1, 2.4),
            scatter.Range(0.6, 1.3));
    SetColor(cr, Shade(path, scatter.Range(0.7, 1.2)));
    cairo_fill(cr);
  }
  // Grass fringe along the upper edge.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 450);
  // The lower edge alternates between 453.5 and 456, always below the dirt's top at 452, so no gap
  // shows between grass and path.
  for (int x = 0; x <= 640; x += 4) cairo_line_to(cr, x, 453 + (x / 4 % 2 ? 3.0 : 0.5));
  cairo_line_to(cr, 640, 440);
  cairo_line_to(cr, 0, 440);
  cairo_close_path(cr);
  SetColor(cr, grass);
  cairo_fill(cr);
}

void SoftCloud(cairo_t* cr, double cx, double cy, double w, Rgb colour, double alpha) {
  const double h = w * 0.28;
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, w * 0.5, h * 0.5);
  Ellipse(cr, cx - w * 0.18, cy - h * 0.35, w * 0.22, h * 0.55);
  Ellipse(cr, cx + w * 0.12, cy - h * 0.45, w * 0.26, h * 0.7);
  // All three puffs are filled as one path, so a translucent alpha stays even where they overlap;
  // separate fills would build up there.
  SetColor(cr, colour, alpha);
  cairo_fill(cr);
}

}  // namespace felohop::art
