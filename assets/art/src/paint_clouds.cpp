// The thundercloud that drifts across the middle of the field: a puffy cloud
// with a grumpy face, shrinking over four damage steps. Each step fills the
// rectangle the game tests hits against.
#include <algorithm>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

struct Box {
  double left, top, right, bottom;
};

// The hit rectangles of the four damage steps.
constexpr Box kSteps[4] = {{2, 0, 62, 31}, {5, 4, 58, 28}, {10, 7, 53, 26}, {18, 10, 47, 23}};

// Puffs as (x, y, radius) in arbitrary units; their union, outline included,
// is stretched to fill each damage step's rectangle.
struct Puff {
  double x, y, r;
};
constexpr Puff kPuffs[] = {{0.2, 0.62, 0.2},  {0.38, 0.4, 0.26},  {0.6, 0.34, 0.3},
                           {0.8, 0.6, 0.2},   {0.5, 0.68, 0.26},  {0.3, 0.7, 0.22},
                           {0.72, 0.7, 0.22}, {0.12, 0.75, 0.15}, {0.88, 0.76, 0.13}};

constexpr Rgb kCloudTop = Hex(0xffffff);
constexpr Rgb kCloudBottom = Hex(0xc3cde4);
constexpr Rgb kCloudInk = Hex(0x4b4f72);

}  // namespace

// Long on purpose: one drawing, its strokes in painting order.
// NOLINTNEXTLINE(readability-function-size)
void PaintCloud(cairo_t* cr, int pattern, bool driftsRight) {
  if (!driftsRight) {
    // Faces the way it drifts: the left-drifting cloud is the mirror image.
    cairo_translate(cr, 64, 0);
    cairo_scale(cr, -1, 1);
  }
  const Box& box = kSteps[pattern];
  // In mirrored coordinates the rectangle's left edge is 64 - right.
  const double left = driftsRight ? box.left : 64 - box.right;
  const double w = box.right - box.left, h = box.bottom - box.top;
  const double line = 1.4;  // half the outline stroke, which lies outside the puffs

  // Fit the puffs' union, outline included, exactly into the rectangle.
  double ux0 = 1e9, ux1 = -1e9, uy0 = 1e9, uy1 = -1e9;
  for (const Puff& p : kPuffs) {
    ux0 = std::min(ux0, p.x - p.r);
    ux1 = std::max(ux1, p.x + p.r);
    uy0 = std::min(uy0, p.y - p.r);
    uy1 = std::max(uy1, p.y + p.r);
  }
  const double sx = (w - 2 * line) / (ux1 - ux0), sy = (h - 2 * line) / (uy1 - uy0);
  auto puffs = [&] {
    for (const Puff& p : kPuffs)
      Ellipse(cr, left + line + (p.x - ux0) * sx, box.top + line + (p.y - uy0) * sy, p.r * sx,
              p.r * sy);
  };
  puffs();
  SetColor(cr, kCloudInk);
  cairo_set_line_width(cr, line * 2);
  cairo_stroke(cr);
  puffs();
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.top, 0, box.bottom);
  cairo_pattern_add_color_stop_rgb(gradient, 0.3, kCloudTop.r, kCloudTop.g, kCloudTop.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, kCloudBottom.r, kCloudBottom.g, kCloudBottom.b);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
  cairo_fill(cr);

  // Face, looking toward +x (the drift direction); smaller with every hit.
  const double fx = left + w * 0.6, fy = box.top + h * 0.55;
  const double u = h / 31.0;
  SetColor(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.3 * u + 0.3);
  for (int side = -1; side <= 1; side += 2) {
    const double ex = fx + side * 5.5 * u, ey = fy - 2 * u;
    if (pattern == 0) {
      // Round eyes under brows frowning toward the nose.
      Ellipse(cr, ex + 0.8 * u, ey + 0.5 * u, 1.8 * u, 2.4 * u);
      FillInk(cr, kInk, 0);
      cairo_move_to(cr, ex + side * 2.6 * u, ey - 4.8 * u);
      cairo_line_to(cr, ex - side * 2.2 * u, ey - 2.8 * u);
      SetColor(cr, kInk);
      cairo_stroke(cr);
    } else {
      // Wincing: > and < pointing at each other.
      cairo_move_to(cr, ex + side * 2 * u, ey - 1.8 * u);
      cairo_line_to(cr, ex - side * 1.6 * u, ey);
      cairo_line_to(cr, ex + side * 2 * u, ey + 1.8 * u);
      cairo_stroke(cr);
    }
  }
  // Mouth: a pout, then a wobble.
  if (pattern == 0) {
    cairo_move_to(cr, fx - 3 * u, fy + 5 * u);
    cairo_curve_to(cr, fx - 1 * u, fy + 3 * u, fx + 1 * u, fy + 3 * u, fx + 3 * u, fy + 5 * u);
  } else {
    cairo_move_to(cr, fx - 3.5 * u, fy + 4.5 * u);
    for (int i = 1; i <= 4; ++i)
      cairo_line_to(cr, fx - 3.5 * u + i * 1.75 * u, fy + (i % 2 ? 3.3 : 4.5) * u);
  }
  cairo_stroke(cr);
  if (pattern > 0) {
    for (int side = -1; side <= 1; side += 2) {
      Ellipse(cr, fx + side * 8.5 * u, fy + 2.5 * u, 2.2 * u, 1.3 * u);
      FillInk(cr, Hex(0xf7a7b8), 0);
    }
  }
}

}  // namespace felohop::art
