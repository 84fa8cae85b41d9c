// The soap bubble that shields a cat, the falling presents with what they
// hold, and the 16-ton weight.
#include <cmath>
#include <numbers>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Iridescent hues around a bubble's rim; none of them green-dominant, so the
// rim reads as a bubble against any sky.
constexpr Rgb kSheen[] = {Hex(0x9fe6ff), Hex(0xc7b6ff), Hex(0xff9fd8),
                          Hex(0xffe08a), Hex(0xfff6d8), Hex(0x9fd0ff)};

// The angle is in radians, and one full turn runs through the six hues and back to the first.
// Subtracting whole rounds with floor also wraps negative angles: a turn of 3 pi gives u = 9,
// which becomes 3, so the result is exactly kSheen[3]. The modulo on i + 1 blends the last hue
// into the first, and the one on i covers a tiny negative u that rounds up to 6.
Rgb SheenAt(double turn) {
  constexpr int n = sizeof(kSheen) / sizeof(kSheen[0]);
  double u = turn / (2 * kPi) * n;
  u -= std::floor(u / n) * n;
  const int i = static_cast<int>(u);
  return Mix(kSheen[i % n], kSheen[(i + 1) % n], u - i);
}

// A bubble rim of radius r at (cx, cy); `phase` turns the colours.
void BubbleRim(cairo_t* cr, double cx, double cy, double r, double phase, double width) {
  // The dark circle goes down first and is 1.6 wider than the coloured one, so 0.8 of it stays
  // visible on either side.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetColor(cr, Hex(0x3c5aa8));
  cairo_set_line_width(cr, width + 1.6);
  cairo_stroke(cr);
  const int segments = 36;
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  for (int i = 0; i < segments; ++i) {
    // Each piece runs 5% into the next so that no dark seam shows between them; butt caps keep the
    // ends from reaching further.
    const double a0 = i * 2 * kPi / segments, a1 = (i + 1.05) * 2 * kPi / segments;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    // Doubling the angle sends the hues round twice, three segments per hue, and being a whole
    // number of rounds it closes without a colour jump.
    SetColor(cr, SheenAt(a0 * 2 + phase));
    cairo_stroke(cr);
  }
}

// With y pointing down, pi is left and 1.5 pi is the top, so the streak lies at the upper left and
// the dot just past the top. Both sit at 0.72 of the radius, inside the rim, and `spin` moves them
// together.
void Shine(cairo_t* cr, double cx, double cy, double r, double spin) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.72, kPi * 1.08 + spin, kPi * 1.42 + spin);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, r * 0.14 + 0.6);
  cairo_stroke(cr);
  const double a = kPi * 1.55 + spin;
  Ellipse(cr, cx + r * 0.72 * std::cos(a), cy + r * 0.72 * std::sin(a), r * 0.08 + 0.5,
          r * 0.08 + 0.5);
  FillInk(cr, Hex(0xffffff), 0);
}

void Present(cairo_t* cr) {
  const Rgb paper = Hex(0xe94a5c), ribbon = Hex(0xffd23f);
  // Bow loops.
  for (int side = -1; side <= 1; side += 2) {
    // The loops come before the box and the knot after it, so that their joins at (16, 10) are
    // covered.
    cairo_move_to(cr, 16, 10);
    cairo_curve_to(cr, 16 + side * 3, 2, 16 + side * 10, 3, 16 + side * 7, 10);
    cairo_close_path(cr);
    FillInk(cr, ribbon, 1.2);
  }
  RoundRect(cr, 5, 10, 22, 18, 2);
  FillInkGradient(cr, Shade(paper, 1.15), Shade(paper, 0.85), 10, 28, 1.4);
  // Dots on the paper.
  for (int i = 0; i < 4; ++i) {
    const int column = i % 2;
    const int row = i / 2;
    Ellipse(cr, 8.5 + column * 15, 15 + row * 8, 1.3, 1.3);
    FillInk(cr, Hex(0xffc2c8), 0);
  }
  // Both bands are filled as one path without an outline, so the crossing shows no line; the
  // upright band is then added again because the fill cleared the path.
  cairo_rectangle(cr, 13.5, 10, 5, 18);
  cairo_rectangle(cr, 5, 16.5, 22, 4.5);
  FillInk(cr, ribbon, 0);
  cairo_rectangle(cr, 13.5, 10, 5, 18);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  Ellipse(cr, 16, 10, 2.8, 2.4);
  FillInk(cr, ribbon, 1.2);
}

void WideIcon(cairo_t* cr) {
  // A little trampoline with arrows pointing outward.
  Ellipse(cr, 16, 21, 12.5, 4.5);
  FillInk(cr, Hex(0x3a4560), 0);
  cairo_new_path(cr);
  // The oval is added a second time because filling the net cleared it; this one becomes the
  // padded ring.
  Ellipse(cr, 16, 21, 12.5, 4.5);
  Limb(cr, Hex(0x2f7de1), 2.6, 1.1);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, 16 + side * 4, 9);
    cairo_line_to(cr, 16 + side * 9, 9);
    Limb(cr, Hex(0xffd23f), 2.6, 1.1);
    // The head is painted after the shaft and covers its inner end: on the right the shaft ends at
    // x 25, while the head spans 24.5 to 30.5.
    cairo_move_to(cr, 16 + side * 14.5, 9);
    cairo_line_to(cr, 16 + side * 8.5, 4);
    cairo_line_to(cr, 16 + side * 8.5, 14);
    cairo_close_path(cr);
    FillInk(cr, Hex(0xffd23f), 1.2);
  }
}

void PlusIcon(cairo_t* cr) {
  PaintCatHead(cr, 14, 18, 9.5, CatCoat::Grey);
  // A "+" badge.
  Ellipse(cr, 25, 8, 6, 6);
  FillInk(cr, Hex(0x3fbf5a), 1.2);
  cairo_move_to(cr, 25, 4.6);
  cairo_line_to(cr, 25, 11.4);
  cairo_move_to(cr, 21.6, 8);
  cairo_line_to(cr, 28.4, 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

}  // namespace

void PaintBubble(cairo_t* cr, int pattern) {
  // Eight patterns make one full turn of the colours, so pattern 7 leads back into pattern 0
  // without a jump.
  const double phase = pattern * 2 * kPi / 8;
  // The skin wobbles a little as it shimmers.
  const double squash = 0.6 * std::sin(phase * 2);
  cairo_save(cr);
  cairo_translate(cr, 23, 23);
  // What the width gains the height loses, twice per cycle: pattern 1 is widest (21.8 to 20.6),
  // pattern 3 tallest, and the even patterns are round.
  cairo_scale(cr, (21.2 + squash) / 21.2, (21.2 - squash) / 21.2);
  BubbleRim(cr, 0, 0, 20.6, phase, 2.0);
  Shine(cr, 0, 0, 20.6, 0.08 * std::sin(phase));
  cairo_restore(cr);
}

void PaintItem(cairo_t* cr, int pattern, int kind) {
  // Pattern 0 is the same wrapped present for every kind, and only later patterns show the
  // content, with kinds other than 1 to 3 falling to the trampoline icon.
  if (pattern == 0) {
    Present(cr);
    return;
  }
  switch (kind) {
    case 1:
      // BubbleRim only strokes, so the pale inside has to be filled before it.
      cairo_new_path(cr);
      cairo_arc(cr, 16, 16, 12.5, 0, 2 * kPi);
      SetColor(cr, Hex(0xe6f6ff));
      cairo_fill(cr);
      BubbleRim(cr, 16, 16, 12.5, 0.5, 2.2);
      Shine(cr, 16, 16, 12.5, 0);
      break;
    case 2:
      PaintHelmet(cr, 16, 23, 11);
      break;
    case 3:
      PlusIcon(cr);
      break;
    default:
      WideIcon(cr);
      break;
  }
}

void PaintWeight(cairo_t* cr, const Lettering& font) {
  // Handle ring.
  cairo_new_path(cr);
  // The ring reaches down to y 12.2 and the body starts at 11, so painting the body second hides
  // the ring's foot.
  cairo_arc(cr, 16, 8, 4.2, 0, 2 * kPi);
  Limb(cr, Hex(0x4a4a52), 2.4, 1.1);
  // The trapezoid body.
  cairo_move_to(cr, 8.5, 11);
  cairo_line_to(cr, 23.5, 11);
  cairo_line_to(cr, 29.5, 30);
  cairo_line_to(cr, 2.5, 30);
  cairo_close_path(cr);
  FillInkGradient(cr, Hex(0x5a5a66), Hex(0x1e1e24), 11, 30, 1.5, Hex(0x0c0c10));
  // Shine along the left edge.
  cairo_move_to(cr, 9.5, 13);
  cairo_line_to(cr, 5.5, 27);
  SetColor(cr, Hex(0xa0a0b0));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  DrawCaption(cr, font, "16t", 16, 21.5, 8.5, 20,
              TextStyle{Hex(0xffffff), Hex(0xdcdce6), 0, kInk, 0});
}

}  // namespace felohop::art
