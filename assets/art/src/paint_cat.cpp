// The cat: flying poses ordered by vertical speed, the tumbling turn and the
// fallen, dazed frames, for both coats, with and without the helmet.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"

namespace felohop::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Four fills per coat: fur for head, body and limbs, stripe for the markings and tail tip, light
// for muzzle, belly and paws, ear for the inner triangle of each ear.
struct Coat {
  Rgb fur, stripe, light, ear;
};

Coat CoatOf(CatCoat coat) {
  // Only Grey is tested, so any other value of CatCoat gets the ginger colours.
  if (coat == CatCoat::Grey) return {Hex(0x9aa7c0), Hex(0x66728e), Hex(0xf6f4f2), Hex(0xf2a3b3)};
  return {Hex(0xf7a13f), Hex(0xd06a1e), Hex(0xffe6c2), Hex(0xf59aa8)};
}

constexpr Rgb kNose = Hex(0xe8677a);
constexpr Rgb kMouth = Hex(0x8c2236);
constexpr Rgb kTongue = Hex(0xf08a9a);
constexpr Rgb kHelmet = Hex(0xe53b36);
constexpr Rgb kGold = Hex(0xf7c531);
constexpr Rgb kStar = Hex(0xffe14a);

struct Pt {
  double x, y;
};
// A t of 0 gives a and 1 gives b; t is not clamped, so a value outside that range runs on past the
// end points.
Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double Lerp(double a, double b, double t) { return a + (b - a) * t; }

enum class Eyes { Open, Happy, Squeezed, Crossed };
enum class Mouth { Smile, Open, Small, Tongue };

struct Face {
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  // One unit moves the pupil by a tenth of the head's radius, and only Eyes::Open uses it.
  double lookY = 0;  // pupils from -1 (up) to 1 (down)
};

// Both ears of the head centred at (cx, cy) with radius r, outlined `line` wide.
void Ears(cairo_t* cr, double cx, double cy, double r, const Coat& coat, double line) {
  // With side at -1 and 1 the same numbers give mirrored ears. The two lower corners of each ear
  // lie inside the head's ellipse, so the ears have to be painted before the head, which then
  // hides their base.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 0.95 * r, cy - 0.2 * r);
    cairo_line_to(cr, cx + side * 0.72 * r, cy - 1.42 * r);
    cairo_line_to(cr, cx + side * 0.08 * r, cy - 0.92 * r);
    cairo_close_path(cr);
    FillInk(cr, coat.fur, line);
    cairo_move_to(cr, cx + side * 0.78 * r, cy - 0.5 * r);
    cairo_line_to(cr, cx + side * 0.7 * r, cy - 1.15 * r);
    cairo_line_to(cr, cx + side * 0.35 * r, cy - 0.85 * r);
    cairo_close_path(cr);
    FillInk(cr, coat.ear, 0);
  }
}

// The head centred at (cx, cy) with radius r; ears unless a helmet covers them.
// Long on purpose: one drawing, its strokes in painting order.
// NOLINTNEXTLINE(readability-function-size)
void Head(cairo_t* cr, double cx, double cy, double r, const Coat& coat, const Face& face,
          bool helmet) {
  const double line = 1.3;
  if (!helmet) Ears(cr, cx, cy, r, coat, line);
  Ellipse(cr, cx, cy, 1.06 * r, 0.96 * r);
  FillInk(cr, coat.fur, line);
  // Forehead stripes.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, coat.stripe);
  cairo_set_line_width(cr, 0.11 * r + 0.4);
  // These stripes lie between 0.9 and 0.58 radii above the centre, under the helmet's dome, so
  // they are left out with it.
  if (!helmet) {
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, cx + i * 0.28 * r, cy - 0.9 * r);
      cairo_line_to(cr, cx + i * 0.22 * r, cy - 0.58 * r);
      cairo_stroke(cr);
    }
  }
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, cx + side * 1.02 * r, cy + 0.05 * r);
    cairo_line_to(cr, cx + side * 0.78 * r, cy + 0.08 * r);
    cairo_stroke(cr);
  }
  // Muzzle.
  Ellipse(cr, cx - 0.22 * r, cy + 0.42 * r, 0.33 * r, 0.27 * r);
  // The two ellipses overlap in the middle, from -0.11 to 0.11 radii, and are filled together as
  // one shape.
  Ellipse(cr, cx + 0.22 * r, cy + 0.42 * r, 0.33 * r, 0.27 * r);
  FillInk(cr, coat.light, 0);

  // Eyes.
  const double ex = 0.42 * r, ey = cy - 0.08 * r;
  // Line style and colour are set anew for each eye, because an open eye is painted with fills of
  // its own before the loop reaches the second one.
  for (int side = -1; side <= 1; side += 2) {
    const double x = cx + side * ex;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 0.12 * r + 0.5);
    switch (face.eyes) {
      case Eyes::Open: {
        Ellipse(cr, x, ey, 0.2 * r, 0.27 * r);
        FillInk(cr, Hex(0xffffff), 0.9);
        // The white, the pupil and the glint are stacked in this order. The pupils sit slightly
        // outward through side, while the glint below is shifted to +x in both eyes, as if lit
        // from one direction.
        Ellipse(cr, x + side * 0.02 * r, ey + face.lookY * 0.1 * r, 0.13 * r, 0.18 * r);
        FillInk(cr, kInk, 0);
        Ellipse(cr, x + 0.05 * r, ey + face.lookY * 0.1 * r - 0.07 * r, 0.05 * r, 0.05 * r);
        FillInk(cr, Hex(0xffffff), 0);
        break;
      }
      case Eyes::Happy:
        cairo_move_to(cr, x - 0.18 * r, ey + 0.06 * r);
        // y grows downward, so the smaller y of the middle point makes an arch that peaks upward.
        cairo_line_to(cr, x, ey - 0.14 * r);
        cairo_line_to(cr, x + 0.18 * r, ey + 0.06 * r);
        cairo_stroke(cr);
        break;
      // Multiplying by side mirrors the chevron, so that its tip points away from the nose in both
      // eyes.
      case Eyes::Squeezed:
        cairo_move_to(cr, x - side * 0.17 * r, ey - 0.16 * r);
        cairo_line_to(cr, x + side * 0.14 * r, ey);
        cairo_line_to(cr, x - side * 0.17 * r, ey + 0.16 * r);
        cairo_stroke(cr);
        break;
      case Eyes::Crossed:
        cairo_move_to(cr, x - 0.17 * r, ey - 0.17 * r);
        cairo_line_to(cr, x + 0.17 * r, ey + 0.17 * r);
        cairo_move_to(cr, x + 0.17 * r, ey - 0.17 * r);
        cairo_line_to(cr, x - 0.17 * r, ey + 0.17 * r);
        cairo_stroke(cr);
        break;
    }
  }
  // Nose and mouth.
  cairo_move_to(cr, cx - 0.13 * r, cy + 0.2 * r);
  cairo_line_to(cr, cx + 0.13 * r, cy + 0.2 * r);
  cairo_line_to(cr, cx, cy + 0.34 * r);
  cairo_close_path(cr);
  FillInk(cr, kNose, 0.6);
  // This colour and width serve the Smile branch, the only one that strokes its path directly.
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 0.07 * r + 0.45);
  switch (face.mouth) {
    case Mouth::Smile:
      cairo_move_to(cr, cx - 0.24 * r, cy + 0.45 * r);
      cairo_curve_to(cr, cx - 0.16 * r, cy + 0.58 * r, cx - 0.02 * r, cy + 0.55 * r, cx,
                     cy + 0.36 * r);
      // The second curve starts where the first ended, at 0.36 radii below the centre, just under
      // the tip of the nose at 0.34.
      cairo_curve_to(cr, cx + 0.02 * r, cy + 0.55 * r, cx + 0.16 * r, cy + 0.58 * r, cx + 0.24 * r,
                     cy + 0.45 * r);
      cairo_stroke(cr);
      break;
    case Mouth::Open:
    // Both share the mouth opening, whose lower edge reaches about 0.74 radii below the centre.
    // The Open tongue ends at 0.66 + 0.09 = 0.75, level with that edge; the Tongue one ends at
    // 0.78 + 0.17 = 0.95 and so hangs out almost to the chin at 0.96.
    case Mouth::Tongue:
      cairo_move_to(cr, cx - 0.24 * r, cy + 0.42 * r);
      cairo_curve_to(cr, cx - 0.2 * r, cy + 0.85 * r, cx + 0.2 * r, cy + 0.85 * r, cx + 0.24 * r,
                     cy + 0.42 * r);
      cairo_close_path(cr);
      FillInk(cr, kMouth, 0.7);
      Ellipse(cr, cx, cy + (face.mouth == Mouth::Tongue ? 0.78 : 0.66) * r, 0.13 * r,
              (face.mouth == Mouth::Tongue ? 0.17 : 0.09) * r);
      FillInk(cr, kTongue, face.mouth == Mouth::Tongue ? 0.6 : 0);
      break;
    case Mouth::Small:
      Ellipse(cr, cx, cy + 0.56 * r, 0.1 * r, 0.13 * r);
      FillInk(cr, kMouth, 0.7);
      break;
  }
  // Painted last, so that the dome and brim cover the top of the finished head.
  if (helmet) PaintHelmet(cr, cx, cy, r);
}

// A limb from `from` through `bend` to `to`, ending in a round paw.
void Leg(cairo_t* cr, const Coat& coat, Pt from, Pt bend, Pt to, double width) {
  cairo_move_to(cr, from.x, from.y);
  // Both control points are the bend, so the curve is pulled toward it without touching it:
  // halfway along, the point is three quarters bend and one eighth each of the two ends. To move a
  // knee visibly, the bend must move further than the knee should.
  cairo_curve_to(cr, bend.x, bend.y, bend.x, bend.y, to.x, to.y);
  Limb(cr, coat.fur, width, 1.2);
  // The paw goes on after the limb to cover its end. Its radii follow the width: a limb 4 wide
  // gets a paw about 5 wide and 4.4 high.
  Ellipse(cr, to.x, to.y, width * 0.62, width * 0.55);
  FillInk(cr, coat.light, 1.1);
}

void Tail(cairo_t* cr, const Coat& coat, Pt base, Pt bend, Pt tip) {
  cairo_move_to(cr, base.x, base.y);
  // With the bend as last control point, the curve arrives at the tip along the line from bend to
  // tip. That is why the straight dark stroke below, starting 55% of the way along that line, lies
  // over the end of the tail. Its width must stay equal to the 3.4 given to Limb.
  cairo_curve_to(cr, bend.x, bend.y, bend.x, bend.y, tip.x, tip.y);
  Limb(cr, coat.fur, 3.4, 1.2);
  // A dark tip.
  const Pt near = Lerp(bend, tip, 0.55);
  cairo_move_to(cr, near.x, near.y);
  cairo_line_to(cr, tip.x, tip.y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, coat.stripe);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
}

void Body(cairo_t* cr, const Coat& coat, double cx, double cy, double rx, double ry) {
  Ellipse(cr, cx, cy, rx, ry);
  FillInk(cr, coat.fur, 1.3);
  // The belly patch is set low but stays inside the body: its lower edge is at 0.15 + 0.7 = 0.85
  // of ry. It reaches 0.55 of rx sideways, so the stripes, which stop at 0.7, do not touch it.
  Ellipse(cr, cx, cy + ry * 0.15, rx * 0.55, ry * 0.7);
  FillInk(cr, coat.light, 0);
  // Side stripes.
  SetColor(cr, coat.stripe);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 2; ++i) {
      // The two stripes on a side sit at 0.35 of ry above the centre and 0.15 below it.
      const double y = cy - ry * 0.35 + i * ry * 0.5;
      cairo_move_to(cr, cx + side * rx * 0.98, y);
      cairo_line_to(cr, cx + side * rx * 0.7, y + 0.6);
      cairo_stroke(cr);
    }
}

// One flying pose, interpolated between three key poses.
struct Pose {
  // The body's x is not part of a pose; DrawPose keeps it at 20.
  double bodyCy, bodyRx, bodyRy;
  // The l members are on the left of the picture, at the smaller x. Elbows and knees are the bend
  // points handed to Leg, paws and feet its end points.
  Pt lElbow, lPaw, rElbow, rPaw;
  Pt lKnee, lFoot, rKnee, rFoot;
  Pt tailBend, tailTip;
};

Pose LerpPose(const Pose& a, const Pose& b, double t) {
  // The values are matched to the members of Pose by position, so this list and the three key
  // poses must keep the order of the declaration. Swapping two members of the same type would
  // still compile and draw a wrong pose.
  return {
      Lerp(a.bodyCy, b.bodyCy, t),  Lerp(a.bodyRx, b.bodyRx, t), Lerp(a.bodyRy, b.bodyRy, t),
      Lerp(a.lElbow, b.lElbow, t),  Lerp(a.lPaw, b.lPaw, t),     Lerp(a.rElbow, b.rElbow, t),
      Lerp(a.rPaw, b.rPaw, t),      Lerp(a.lKnee, b.lKnee, t),   Lerp(a.lFoot, b.lFoot, t),
      Lerp(a.rKnee, b.rKnee, t),    Lerp(a.rFoot, b.rFoot, t),   Lerp(a.tailBend, b.tailBend, t),
      Lerp(a.tailTip, b.tailTip, t)};
}

// Rising fast: stretched up, arms high, legs together and straight.
const Pose kRising{44,           6.4,       9.0,        {8, 24},      {6.5, 7},
                   {32, 24},     {33.5, 7}, {16.5, 52}, {17.5, 57.5}, {23.5, 52},
                   {22.5, 57.5}, {30, 56},  {34, 57}};
// At the top of a throw: arms and legs spread.
const Pose kFloating{42,       7.5,         7.5,      {8, 38},      {3.8, 31}, {32, 38}, {36.2, 31},
                     {11, 51}, {9.5, 55.5}, {29, 51}, {30.5, 55.5}, {34, 48},  {36, 38}};
// Falling fast: curled up, elbows out, knees bent, feet down to land.
const Pose kFalling{41.5,      8,          6.6,        {3.5, 36},  {7, 25},  {36.5, 36}, {33, 25},
                    {4.5, 48}, {10.5, 57}, {35.5, 48}, {29.5, 57}, {37, 44}, {36.5, 34}};

void DrawPose(cairo_t* cr, const Coat& coat, const Pose& pose, const Face& face, bool helmet) {
  // The head stays at the same place and size in every flying pose; body, limbs and tail move
  // around it.
  const double hx = 20, hy = 25, hr = 10.2;
  // Shoulders and hips follow the body's height, at 0.55 of bodyRy either side of its centre. For
  // kRising that gives 44 - 4.95 = 39.05 and 48.95.
  const double shoulderY = pose.bodyCy - pose.bodyRy * 0.55;
  const double hipY = pose.bodyCy + pose.bodyRy * 0.55;
  Tail(cr, coat, {24, pose.bodyCy + pose.bodyRy * 0.5}, pose.tailBend, pose.tailTip);
  Leg(cr, coat, {16.5, hipY}, pose.lKnee, pose.lFoot, 4.0);
  Leg(cr, coat, {23.5, hipY}, pose.rKnee, pose.rFoot, 4.0);
  Body(cr, coat, 20, pose.bodyCy, pose.bodyRx, pose.bodyRy);
  // Arms raised above the head pass behind it; the others in front of the body.
  const bool armsUp = pose.lPaw.y < hy;
  auto arms = [&] {
    Leg(cr, coat, {20 - pose.bodyRx * 0.6, shoulderY}, pose.lElbow, pose.lPaw, 3.6);
    Leg(cr, coat, {20 + pose.bodyRx * 0.6, shoulderY}, pose.rElbow, pose.rPaw, 3.6);
  };
  // The left paw decides for both arms, which holds because the key poses give both paws the same
  // height. In PaintCatFlying patterns 0 to 3 have the paw above y 25, pattern 3 at about 21.5,
  // and pattern 4 is already at about 26.4. kFalling ends at exactly 25, which counts as not
  // raised.
  if (armsUp) arms();
  Head(cr, hx, hy, hr, coat, face, helmet);
  if (!armsUp) arms();
}

}  // namespace

// The ears reach 1.42 r above cy and the chin 0.96 r below it, so the caller needs more room above
// the centre than below.
void PaintCatHead(cairo_t* cr, double cx, double cy, double r, CatCoat coat) {
  Head(cr, cx, cy, r, CoatOf(coat), Face{Eyes::Happy, Mouth::Open, 0}, false);
}

// Long on purpose: one drawing, its strokes in painting order.
// NOLINTNEXTLINE(readability-function-size)
void PaintCatIcon(cairo_t* cr, int size) {
  // Drawn for each size in device pixels rather than scaled from one drawing:
  // outlines never thinner than 2 pixels, and below 64 pixels a plainer face
  // (solid eyes, no stripes) whose features stay whole pixels wide.
  const Coat coat = CoatOf(CatCoat::Ginger);
  const bool small = size < 64;
  // The floor of 2 applies up to size 40; a size of 64 gives 3.2.
  const double line = std::max(2.0, size / 20.0);
  // From ear tip (1.42 radii above the centre) to chin (0.96 below).
  const double r = (size - 1.5 * line) / 2.38;
  // A margin of 0.75 line above and below holds the outer half of the outline with a little to
  // spare. For size 64, r is 59.2 / 2.38 = 24.9 and cy 37.7, so the chin is at 61.6 and its
  // outline ends at 63.2. Height sets the limit, as the head is only 2.12 r wide.
  const double cx = size / 2.0, cy = line * 0.75 + 1.42 * r;

  // From here on the proportions are those of Head, written out again, so a change to the face
  // there has to be repeated here to keep the two alike.
  Ears(cr, cx, cy, r, coat, line);
  Ellipse(cr, cx, cy, 1.06 * r, 0.96 * r);
  FillInk(cr, coat.fur, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (!small) {
    SetColor(cr, coat.stripe);
    cairo_set_line_width(cr, 0.11 * r);
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, cx + i * 0.28 * r, cy - 0.9 * r);
      cairo_line_to(cr, cx + i * 0.22 * r, cy - 0.58 * r);
      cairo_stroke(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
      cairo_move_to(cr, cx + side * 1.02 * r, cy + 0.05 * r);
      cairo_line_to(cr, cx + side * 0.78 * r, cy + 0.08 * r);
      cairo_stroke(cr);
    }
  }
  Ellipse(cr, cx - 0.22 * r, cy + 0.42 * r, 0.33 * r, 0.27 * r);
  Ellipse(cr, cx + 0.22 * r, cy + 0.42 * r, 0.33 * r, 0.27 * r);
  FillInk(cr, coat.light, 0);

  const double ey = cy - 0.08 * r;
  for (int side = -1; side <= 1; side += 2) {
    const double x = cx + side * 0.42 * r;
    if (small) {
      Ellipse(cr, x, ey, 0.17 * r, 0.24 * r);
      FillInk(cr, kInk, 0);
    } else {
      Ellipse(cr, x, ey, 0.2 * r, 0.27 * r);
      FillInk(cr, Hex(0xffffff), 0.06 * r);
      Ellipse(cr, x + side * 0.02 * r, ey, 0.13 * r, 0.18 * r);
      FillInk(cr, kInk, 0);
    }
    // The floor of 0.8 takes over when r is below about 14.5 and keeps the glint 1.6 pixels
    // across.
    Ellipse(cr, x + 0.05 * r, ey - 0.07 * r, std::max(0.8, 0.055 * r), std::max(0.8, 0.055 * r));
    FillInk(cr, Hex(0xffffff), 0);
  }
  cairo_move_to(cr, cx - 0.13 * r, cy + 0.2 * r);
  cairo_line_to(cr, cx + 0.13 * r, cy + 0.2 * r);
  cairo_line_to(cr, cx, cy + 0.34 * r);
  cairo_close_path(cr);
  FillInk(cr, kNose, small ? 0 : 0.05 * r);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, std::max(1.5, 0.08 * r));
  cairo_move_to(cr, cx - 0.24 * r, cy + 0.45 * r);
  cairo_curve_to(cr, cx - 0.16 * r, cy + 0.58 * r, cx - 0.02 * r, cy + 0.55 * r, cx, cy + 0.36 * r);
  cairo_curve_to(cr, cx + 0.02 * r, cy + 0.55 * r, cx + 0.16 * r, cy + 0.58 * r, cx + 0.24 * r,
                 cy + 0.45 * r);
  cairo_stroke(cr);
}

void PaintHelmet(cairo_t* cr, double cx, double cy, double r) {
  // Sits on the crown, clear of the eyes. Spike first, so that the dome's
  // outline covers its foot.
  const double base = cy - 0.4 * r;
  cairo_move_to(cr, cx - 0.22 * r, base - 0.9 * r);
  cairo_line_to(cr, cx, base - 1.7 * r);
  cairo_line_to(cr, cx + 0.22 * r, base - 0.9 * r);
  cairo_close_path(cr);
  FillInkGradient(cr, Shade(kGold, 1.4), Shade(kGold, 0.85), base - 1.7 * r, base - r, 1.1);
  // Starts the arc afresh, so that no line joins it to an earlier point. The scale is undone
  // before the path is painted: the dome becomes an ellipse, but its outline keeps an even width
  // instead of being stretched by r.
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_scale(cr, 1.12 * r, 1.0 * r);
  // With y pointing down, going from pi to 2 pi passes over the top; closing the path then draws
  // the flat lower edge.
  cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
  FillInkGradient(cr, Shade(kHelmet, 1.35), Shade(kHelmet, 0.8), base - r, base, 1.3);
  // Brim band.
  RoundRect(cr, cx - 1.22 * r, base - 0.12 * r, 2.44 * r, 0.3 * r, 0.14 * r);
  FillInk(cr, kGold, 1.1);
  // Shine.
  Ellipse(cr, cx - 0.45 * r, base - 0.6 * r, 0.2 * r, 0.13 * r);
  FillInk(cr, Hex(0xffd2c8), 0);
}

void PaintCatFlying(cairo_t* cr, int pattern, CatLook look) {
  // Patterns 0 to 11 map onto 0 to 1, without a range check. Pattern 4 (0.364) is still between
  // kRising and kFloating; pattern 5 (0.4545) is just past the switch at 0.45 and so almost
  // exactly kFloating.
  const double t = pattern / 11.0;
  const Pose pose = t < 0.45 ? LerpPose(kRising, kFloating, t / 0.45)
                             : LerpPose(kFloating, kFalling, (t - 0.45) / 0.55);
  Face face;
  if (pattern <= 1) {
    face = {Eyes::Happy, Mouth::Open, 0};
  } else if (pattern >= 10) {
    face = {Eyes::Squeezed, Mouth::Small, 0};
  } else {
    // Patterns 2 to 9 arrive here, so the gaze runs from (2 - 5.5) / 3.5 = -1, looking up, to 1,
    // looking down.
    face = {Eyes::Open, pattern >= 8 ? Mouth::Small : Mouth::Smile, (pattern - 5.5) / 3.5};
  }
  DrawPose(cr, CoatOf(look.coat), pose, face, look.helmet);
}

void PaintCatTumbling(cairo_t* cr, int pattern, CatLook look) {
  const Coat coat = CoatOf(look.coat);
  // Cairo applies the latest transform to a point first, so the drawing is moved to put (24, 25)
  // at the origin, scaled, turned by 30 degrees per pattern and moved back. Twelve patterns make a
  // full turn. Nothing is restored here, so the transform remains on cr after the return.
  cairo_translate(cr, 24, 25);
  cairo_rotate(cr, pattern * kPi / 6);
  // A little smaller with the helmet, whose spike must stay inside the box
  // at every angle.
  const double scale = look.helmet ? 0.82 : 0.92;
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -24, -25);
  // A ball: paws and feet tucked in, tail wrapped round.
  Tail(cr, coat, {29, 35}, {40, 38}, {39, 25});
  Leg(cr, coat, {20, 34}, {16, 38}, {18, 41}, 4.0);
  Leg(cr, coat, {28, 34}, {32, 38}, {30, 41}, 4.0);
  Body(cr, coat, 24, 32, 8.2, 7.2);
  Head(cr, 24, 19, 9.6, coat, Face{Eyes::Squeezed, Mouth::Open, 0}, look.helmet);
  // The front legs come after the head here, so that the paws lie over the lower part of the face.
  Leg(cr, coat, {19, 29}, {14, 32}, {16, 26}, 3.6);
  Leg(cr, coat, {29, 29}, {34, 32}, {32, 26}, 3.6);
}

void PaintCatFallen(cairo_t* cr, int pattern, CatLook look) {
  const Coat coat = CoatOf(look.coat);
  const double turn = pattern * kPi / 6;  // three stars, a quarter of their spacing per frame
  auto stars = [&](bool front) {
    for (int i = 0; i < 3; ++i) {
      const double a = turn + i * 2 * kPi / 3;
      // The lower half of the ring, where the sine is positive, counts as the front. Calling this
      // once with false and once with true draws each star exactly once. In pattern 0 the stars at
      // 0 and 240 degrees are behind and the one at 120 is in front.
      if ((std::sin(a) > 0) != front) continue;
      Star(cr, 20 + 14 * std::cos(a), 25 + 4.5 * std::sin(a), 4.4, 2.0, a);
      FillInk(cr, kStar, 1.0);
    }
  };
  stars(false);
  // Flat on its belly: tail and hind legs behind, front paws sprawled.
  Tail(cr, coat, {30, 47}, {38, 50}, {37, 41});
  Ellipse(cr, 22, 47, 13, 5);
  FillInk(cr, coat.fur, 1.3);
  Leg(cr, coat, {14, 47}, {7, 49}, {4.5, 50.5}, 3.6);
  Leg(cr, coat, {26, 47}, {33, 49}, {35.5, 50.5}, 3.6);
  cairo_save(cr);
  cairo_translate(cr, 20, 42);
  cairo_rotate(cr, -0.18);
  // The helmet is refused here even when the cat wears one, because Head would set it straight.
  // Ears and forehead stripes are therefore painted, and the helmet goes over them afterwards.
  Head(cr, 0, 0, 9.4, coat, Face{Eyes::Crossed, Mouth::Tongue, 0}, false);
  if (look.helmet) {
    // Knocked askew.
    cairo_rotate(cr, 0.5);
    // The head's tilt still applies, so the helmet ends up turned by -0.18 + 0.5 = 0.32 radians,
    // about 18 degrees.
    PaintHelmet(cr, 1.5, -1.5, 9.4);
  }
  // The front stars are given in the untilted coordinates, so the head's transform must be gone
  // before they are drawn.
  cairo_restore(cr);
  stars(true);
}

}  // namespace felohop::art
