// The two carriers: a man in a cap on the left and a woman with a ponytail on
// the right, each holding one end of the trampoline at hip height.
//
// Both are drawn as the left carrier, facing right; the right carrier is the
// mirror image with her own clothes and hair. Their hands stay at (37, 37) in
// every frame, where the trampoline's rim ends (trampoline x 9 and 75 at y 18,
// placed 25 px right of and 19 px below the left carrier).
#include <cmath>
#include <numbers>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kSkin = Hex(0xffcfa6);
constexpr Rgb kCheek = Hex(0xf7a08c);
constexpr Rgb kBump = Hex(0xff8f8f);
constexpr Rgb kStar = Hex(0xffe14a);

struct Outfit {
  Rgb shirt, trousers, shoes, hair;
};

Outfit OutfitOf(Side side) {
  if (side == Side::Left) return {Hex(0x3f86e0), Hex(0x8a5a34), Hex(0x5a3b2a), Hex(0xe0403a)};
  return {Hex(0xf0609a), Hex(0x3b5fa8), Hex(0xc83a4a), Hex(0x7a4524)};
}

struct Look {
  double headSquash = 1;  // vertical scale of the head, 1 normal
  double bodyDrop = 0;    // how far head and shoulders sink
  enum { Normal, Shut, Crossed } eyes = Normal;
  int stars = 0;
  bool bump = false;
  bool impact = false;
  double starTurn = 0;  // where the circling stars are, radians
};

struct Pt {
  double x, y;
};

void Hair(cairo_t* cr, Side side, const Outfit& o, double cx, double cy, double r, double squash) {
  if (side == Side::Left) {
    // Cap with its peak toward the trampoline, sitting above the eyes.
    const double capY = cy - 0.32 * r * squash;
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, capY);
    cairo_scale(cr, 1, squash * 0.95);
    cairo_arc(cr, 0, 0, 1.04 * r, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    FillInkGradient(cr, Shade(o.hair, 1.3), Shade(o.hair, 0.85), capY - r, capY, 1.2);
    cairo_move_to(cr, cx + 0.3 * r, capY - 0.12 * r);
    cairo_line_to(cr, cx + 1.6 * r, capY + 0.02 * r);
    cairo_line_to(cr, cx + 1.52 * r, capY + 0.2 * r);
    cairo_line_to(cr, cx + 0.2 * r, capY + 0.1 * r);
    cairo_close_path(cr);
    FillInk(cr, Shade(o.hair, 0.8), 1.1);
    Ellipse(cr, cx - 0.1 * r, capY - 0.98 * r * squash, 0.16 * r, 0.12 * r);
    FillInk(cr, Shade(o.hair, 0.7), 0.8);
  } else {
    // Ponytail behind, fringe over the forehead.
    cairo_move_to(cr, cx - 0.8 * r, cy - 0.3 * r * squash);
    cairo_curve_to(cr, cx - 1.9 * r, cy - 0.2 * r * squash, cx - 1.9 * r, cy + 0.9 * r * squash,
                   cx - 1.3 * r, cy + 1.1 * r * squash);
    cairo_curve_to(cr, cx - 1.25 * r, cy + 0.5 * r * squash, cx - 1.0 * r, cy + 0.2 * r * squash,
                   cx - 0.6 * r, cy + 0.1 * r * squash);
    cairo_close_path(cr);
    FillInk(cr, o.hair, 1.1);
    Ellipse(cr, cx - 0.95 * r, cy - 0.2 * r * squash, 0.22 * r, 0.22 * r);
    FillInk(cr, Hex(0xffd64a), 0.9);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, squash);
    cairo_arc(cr, 0, 0, 1.06 * r, kPi * 0.95, kPi * 2.02);
    cairo_curve_to(cr, 0.7 * r, -0.5 * r, 0.3 * r, -0.2 * r, 0.1 * r, -0.45 * r);
    cairo_curve_to(cr, -0.2 * r, -0.2 * r, -0.6 * r, -0.3 * r, -0.8 * r, 0.1 * r);
    cairo_restore(cr);
    cairo_close_path(cr);
    FillInkGradient(cr, Shade(o.hair, 1.3), o.hair, cy - r, cy, 1.2);
  }
}

// Long on purpose: one drawing, its strokes in painting order.
// NOLINTNEXTLINE(readability-function-size)
void HeadOf(cairo_t* cr, Side side, const Outfit& o, double cx, double cy, double r,
            const Look& look) {
  const double sq = look.headSquash;
  Ellipse(cr, cx, cy, r, r * sq);
  FillInk(cr, kSkin, 1.3);
  // Ear on the far side.
  Ellipse(cr, cx - 0.55 * r, cy + 0.05 * r, 0.22 * r, 0.28 * r * sq);
  FillInk(cr, kSkin, 1.0);
  Hair(cr, side, o, cx, cy, r, sq);
  if (look.bump) {
    Ellipse(cr, cx + 0.1 * r, cy - 1.12 * r * sq, 0.3 * r, 0.26 * r);
    FillInk(cr, kBump, 1.0);
  }
  // Face toward the trampoline (+x).
  const double ey = cy + 0.05 * r * sq;
  SetColor(cr, Hex(0x2a2030));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.0);
  for (int i = 0; i < 2; ++i) {
    const double ex = cx + (0.22 + 0.42 * i) * r;
    switch (look.eyes) {
      case Look::Normal:
        Ellipse(cr, ex, ey, 0.11 * r, 0.17 * r * sq);
        FillInk(cr, kInk, 0);
        if (side == Side::Right) {
          cairo_move_to(cr, ex + 0.05 * r, ey - 0.15 * r);
          cairo_line_to(cr, ex + 0.18 * r, ey - 0.28 * r);
          SetColor(cr, kInk);
          cairo_stroke(cr);
        }
        break;
      case Look::Shut:
        cairo_move_to(cr, ex - 0.14 * r, ey - 0.1 * r);
        cairo_line_to(cr, ex + 0.1 * r, ey);
        cairo_line_to(cr, ex - 0.14 * r, ey + 0.1 * r);
        cairo_stroke(cr);
        break;
      case Look::Crossed:
        cairo_move_to(cr, ex - 0.13 * r, ey - 0.13 * r * sq);
        cairo_line_to(cr, ex + 0.13 * r, ey + 0.13 * r * sq);
        cairo_move_to(cr, ex + 0.13 * r, ey - 0.13 * r * sq);
        cairo_line_to(cr, ex - 0.13 * r, ey + 0.13 * r * sq);
        cairo_stroke(cr);
        break;
    }
  }
  // Nose and cheek.
  Ellipse(cr, cx + 0.98 * r, cy + 0.3 * r * sq, 0.14 * r, 0.12 * r);
  FillInk(cr, kSkin, 0.9);
  Ellipse(cr, cx + 0.5 * r, cy + 0.42 * r * sq, 0.16 * r, 0.1 * r);
  FillInk(cr, kCheek, 0);
  // Mouth: a smile, or a wobbly line when struck.
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 1.0);
  if (look.eyes == Look::Normal) {
    cairo_move_to(cr, cx + 0.45 * r, cy + 0.6 * r * sq);
    cairo_curve_to(cr, cx + 0.6 * r, cy + 0.78 * r * sq, cx + 0.8 * r, cy + 0.72 * r * sq,
                   cx + 0.86 * r, cy + 0.55 * r * sq);
    cairo_stroke(cr);
  } else {
    Ellipse(cr, cx + 0.62 * r, cy + 0.64 * r * sq, 0.14 * r, 0.12 * r * sq + 0.05 * r);
    FillInk(cr, Hex(0x8c2236), 0.8);
  }
}

// Long on purpose: the whole figure in painting order, back to front, with
// the step of the walk moving its parts.
// NOLINTNEXTLINE(readability-function-size)
void Figure(cairo_t* cr, Side side, int step, const Look& look) {
  const Outfit o = OutfitOf(side);
  // Walking: feet lift in turn; the body rises a pixel while they pass.
  static constexpr double kLiftL[4] = {2.2, 0, 0, 0};
  static constexpr double kLiftR[4] = {0, 0, 2.2, 0};
  static constexpr double kStrideL[4] = {2.0, 0, -2.0, 0};
  static constexpr double kBob[4] = {0, -0.8, 0, -0.8};
  const double bob = kBob[step] + look.bodyDrop * 0.5;
  const double hipY = 39 + bob;

  // Legs and shoes.
  for (int leg = 0; leg < 2; ++leg) {
    const double x = leg == 0 ? 18.5 + kStrideL[step] : 25.5 - kStrideL[step];
    const double lift = leg == 0 ? kLiftL[step] : kLiftR[step];
    cairo_move_to(cr, x, hipY);
    cairo_line_to(cr, x, 49 - lift);
    Limb(cr, leg == 0 ? Shade(o.trousers, 0.85) : o.trousers, 5.0, 1.1);
    Ellipse(cr, x + 1.5, 50.5 - lift, 4.0, 2.3);
    FillInk(cr, o.shoes, 1.1);
  }
  if (side == Side::Right) {
    // A short skirt over the top of the trousers.
    cairo_move_to(cr, 14.5, 35 + bob);
    cairo_line_to(cr, 30.5, 35 + bob);
    cairo_line_to(cr, 32, 43 + bob);
    cairo_line_to(cr, 13, 43 + bob);
    cairo_close_path(cr);
    FillInk(cr, Hex(0x3b5fa8), 1.2);
  }

  const Pt hand{37, 37};
  const double shoulderY = 26 + bob + look.bodyDrop;
  // Far arm behind the body.
  cairo_move_to(cr, 17, shoulderY + 1);
  cairo_curve_to(cr, 20, 38, 28, 39, hand.x - 1, hand.y + 1.2);
  Limb(cr, Shade(o.shirt, 0.8), 3.8, 1.1);
  // Torso.
  RoundRect(cr, 13.5, shoulderY - 3, 18, hipY - shoulderY + 4, 5);
  FillInkGradient(cr, Shade(o.shirt, 1.15), Shade(o.shirt, 0.9), shoulderY, hipY, 1.3);
  if (side == Side::Left) {
    // Overall straps and a pocket.
    SetColor(cr, Shade(o.shirt, 0.7));
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 17, shoulderY - 2);
    cairo_line_to(cr, 18, hipY);
    cairo_move_to(cr, 28, shoulderY - 2);
    cairo_line_to(cr, 27, hipY);
    cairo_stroke(cr);
  } else {
    // Collar.
    cairo_move_to(cr, 18, shoulderY - 2.5);
    cairo_line_to(cr, 22.5, shoulderY + 2);
    cairo_line_to(cr, 27, shoulderY - 2.5);
    cairo_close_path(cr);
    FillInk(cr, Hex(0xffffff), 1.0);
  }
  // Head.
  const double headR = 8.6;
  const double headY = 13.2 + bob + look.bodyDrop * 1.6 + headR * (1 - look.headSquash);
  HeadOf(cr, side, o, 22, headY, headR, look);
  // Near arm and both hands on the rim.
  cairo_move_to(cr, 28, shoulderY);
  cairo_curve_to(cr, 32, shoulderY + 4, 33, hand.y - 2, hand.x, hand.y);
  Limb(cr, o.shirt, 4.0, 1.1);
  Ellipse(cr, hand.x, hand.y - 0.5, 2.8, 2.6);
  FillInk(cr, kSkin, 1.1);

  // Circling stars and the blow's spikes.
  const double turn = look.starTurn;
  for (int i = 0; i < look.stars; ++i) {
    const double a = turn + i * 2 * kPi / look.stars;
    Star(cr, 22 + 14 * std::cos(a), 5 + 2.5 * std::sin(a), 3.0, 1.3, a);
    FillInk(cr, kStar, 0.9);
  }
  if (look.impact) {
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 1.3);
    for (int i = -2; i <= 2; ++i) {
      const double a = -kPi / 2 + i * 0.45;
      cairo_move_to(cr, 22 + 9 * std::cos(a), headY + 6 * std::sin(a) - 2);
      cairo_line_to(cr, 22 + 15 * std::cos(a), headY + 11 * std::sin(a) - 2);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

void PaintCarrier(cairo_t* cr, int pattern, Side side, bool struck) {
  if (side == Side::Right) {
    cairo_translate(cr, 50, 0);
    cairo_scale(cr, -1, 1);
  }
  Look look;
  int step = pattern;
  if (struck) {
    // 0: flattened by the blow; then wincing under circling stars; then
    // nearly recovered, a bump on the head.
    static constexpr double kSquash[4] = {0.62, 0.8, 0.95, 1.0};
    static constexpr double kDrop[4] = {3.0, 1.6, 0.5, 0.0};
    look.headSquash = kSquash[pattern];
    look.bodyDrop = kDrop[pattern];
    look.eyes = pattern == 0 ? Look::Crossed : pattern == 3 ? Look::Normal : Look::Shut;
    look.stars = pattern == 0 ? 0 : pattern == 3 ? 2 : 3;
    look.bump = pattern > 0;
    look.impact = pattern == 0;
    look.starTurn = pattern * kPi / 5;
    step = 1;
  }
  Figure(cr, side, step, look);
}

}  // namespace felohop::art
