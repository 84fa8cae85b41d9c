// The hand-held trampoline: an oval padded ring with a net, seen from a little
// above. The back half of the ring and the net lie behind the cat ("trampu"),
// the front half of the ring and the net sagging under it in front ("tramp").
//
// Ring geometry in the front part's coordinates: ends at x 9.5 and width - 8.5
// (where the carriers' hands are), centre y 18.3, half-height 5.8.
#include <numbers>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kPad = Hex(0x2f7de1);
constexpr Rgb kStripe = Hex(0xffd23f);
constexpr Rgb kNet = Hex(0x3a4560);
constexpr Rgb kNetLight = Hex(0x56658a);

struct Ring {
  double cx, cy, rx, ry;
};

Ring RingOf(int width) {
  const double left = 9.5, right = width - 8.5;
  return {(left + right) / 2, 18.3, (right - left) / 2, 5.8};
}

// Part of the ring's oval from angle a0 to a1 (0 is the right end, pi/2 the
// front), added to the path.
void RingArc(cairo_t* cr, const Ring& ring, double a0, double a1, double extraRy = 0) {
  cairo_save(cr);
  cairo_translate(cr, ring.cx, ring.cy);
  cairo_scale(cr, ring.rx, ring.ry + extraRy);
  if (a1 >= a0)
    cairo_arc(cr, 0, 0, 1, a0, a1);
  else
    cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  cairo_restore(cr);
}

// The padded tube along an arc, with yellow stripes.
void Pad(cairo_t* cr, const Ring& ring, double a0, double a1, double width) {
  cairo_new_path(cr);
  RingArc(cr, ring, a0, a1);
  Limb(cr, kPad, width, 1.2);
  const int segments = 10;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  SetColor(cr, kStripe);
  cairo_set_line_width(cr, width);
  for (int i = 0; i < segments; i += 2) {
    const double s0 = a0 + (a1 - a0) * (i + 0.35) / segments;
    const double s1 = a0 + (a1 - a0) * (i + 0.65) / segments;
    cairo_new_path(cr);
    RingArc(cr, ring, s0, s1);
    cairo_stroke(cr);
  }
  // Highlight along the top of the tube.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, -width * 0.28);
  RingArc(cr, ring, a0 + (a1 - a0) * 0.05, a1 - (a1 - a0) * 0.05);
  cairo_restore(cr);
  SetColor(cr, Hex(0xffffff), 0.45);
  cairo_set_line_width(cr, width * 0.25);
  cairo_stroke(cr);
}

}  // namespace

void PaintTrampolineFront(cairo_t* cr, int pattern, int width) {
  const Ring ring = RingOf(width);
  static constexpr double kSag[7] = {0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
  const double sag = kSag[pattern];
  if (sag > 0) {
    // The net bulging below the front of the ring.
    cairo_new_path(cr);
    RingArc(cr, ring, 0, kPi);
    RingArc(cr, ring, kPi, 0, sag);
    cairo_close_path(cr);
    FillInkGradient(cr, Hex(0x7487b8), kNetLight, ring.cy + ring.ry, ring.cy + ring.ry + sag, 1.2);
    // Mesh lines following the bulge.
    SetColor(cr, Hex(0xa9b8dc));
    cairo_set_line_width(cr, 0.8);
    for (int i = 1; i <= 2; ++i) {
      cairo_new_path(cr);
      RingArc(cr, ring, 0.15, kPi - 0.15, sag * i / 3.0);
      cairo_stroke(cr);
    }
  }
  // Front half of the ring, a little past the ends to meet the back half.
  Pad(cr, ring, -0.12, kPi + 0.12, 3.4);
  // Grips at the ends.
  for (double x : {ring.cx - ring.rx, ring.cx + ring.rx}) {
    RoundRect(cr, x - 2.2, ring.cy - 2.8, 4.4, 5.6, 1.5);
    FillInk(cr, Hex(0x5b6478), 1.0);
  }
}

void PaintTrampolineBack(cairo_t* cr, int width) {
  // The back cloth sits 1 px right of and 11 px below the front part.
  cairo_translate(cr, -1, -11);
  const Ring ring = RingOf(width);
  cairo_new_path(cr);
  RingArc(cr, ring, 0, 2 * kPi);
  cairo_close_path(cr);
  FillInkGradient(cr, kNet, kNetLight, ring.cy - ring.ry, ring.cy + ring.ry, 0);
  // Mesh.
  SetColor(cr, Hex(0x7d8cb3), 0.9);
  cairo_set_line_width(cr, 0.8);
  for (int i = 1; i < 6; ++i) {
    const double x = ring.cx - ring.rx + 2 * ring.rx * i / 6;
    cairo_move_to(cr, x, ring.cy - ring.ry);
    cairo_line_to(cr, x + (x - ring.cx) * 0.15, ring.cy + ring.ry);
  }
  cairo_stroke(cr);
  Pad(cr, ring, kPi, 2 * kPi, 2.6);
}

}  // namespace felohop::art
