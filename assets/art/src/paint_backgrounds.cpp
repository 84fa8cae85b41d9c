// The seven stage backgrounds, one scene and time of day each. The upper part
// (balloons fly down to about y 270) stays a plain, soft sky; the landscape
// lies below it and the carriers walk on a path from y 452 down.
#include <cmath>
#include <numbers>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"
#include "assets/art/src/scenery.h"

namespace felohop::art {
namespace {

constexpr double kPi = std::numbers::pi;

void Flowers(cairo_t* cr, Scatter& s, double y0, double y1, int count) {
  static constexpr Rgb kPetals[] = {Hex(0xffffff), Hex(0xffe066), Hex(0xff8fb3), Hex(0xc9a0ff)};
  for (int i = 0; i < count; ++i) {
    const double x = s.Range(0, 640), y = s.Range(y0, y1);
    const double r = 0.8 + 1.4 * (y - y0) / (y1 - y0);
    SetColor(cr, kPetals[static_cast<int>(s.Range(0, 4))]);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// bg1: a morning meadow under a pale sky, the sun just risen behind the hills.
void MorningMeadow(cairo_t* cr) {
  Scatter s(101);
  Sky(cr, 0, 340, {{0, Hex(0x7ec3f5)}, {0.65, Hex(0xbfe2f7)}, {1, Hex(0xffe9c8)}});
  Glow(cr, 120, 318, 150, Hex(0xfff1c0), 0.9);
  cairo_arc(cr, 120, 318, 26, 0, 2 * kPi);
  SetColor(cr, Hex(0xfff6d6));
  cairo_fill(cr);
  SoftCloud(cr, 470, 300, 130, Hex(0xffffff), 0.39);
  SoftCloud(cr, 250, 282, 90, Hex(0xffffff), 0.32);
  Ridge(cr, 335, 14, 520, 0.4, Hex(0x9cc7a8), Hex(0x8fbf9a));
  Ridge(cr, 372, 18, 380, 2.1, Hex(0x7fc46b), Hex(0x5fa653), 2);
  for (double x : {60.0, 210.0, 520.0, 600.0})
    RoundTree(cr, x, 372 + 8 * std::sin(x), 13, Hex(0x4f9a45));
  Ridge(cr, 410, 10, 300, 4.0, Hex(0x8fd26a), Hex(0x6cb84f), 2);
  Flowers(cr, s, 415, 450, 160);
  // A wooden fence along the path.
  SetColor(cr, Hex(0xb07d4f));
  for (int x = 8; x < 640; x += 38) cairo_rectangle(cr, x, 418, 5, 30);
  cairo_rectangle(cr, 0, 424, 640, 4);
  cairo_rectangle(cr, 0, 436, 640, 4);
  cairo_fill(cr);
  WalkingPath(cr, Hex(0xd8b27a), Hex(0x6cb84f), s);
}

// bg2: the beach at noon: bright sky, sea and sand, a palm and a parasol.
// Long on purpose, as every background: its layers in painting order, back
// to front.
// NOLINTNEXTLINE(readability-function-size)
void NoonBeach(cairo_t* cr) {
  Scatter s(202);
  Sky(cr, 0, 330, {{0, Hex(0x4aa6f5)}, {0.7, Hex(0x9fd6fb)}, {1, Hex(0xdaf2ff)}});
  SoftCloud(cr, 140, 312, 160, Hex(0xffffff), 0.49);
  SoftCloud(cr, 420, 318, 110, Hex(0xffffff), 0.42);
  VerticalGradient(cr, 0, 330, 640, 420, {{0, Hex(0x2f86cf)}, {1, Hex(0x4fc8dc)}});
  // Sparkles and waves on the sea.
  for (int i = 0; i < 60; ++i) {
    const double x = s.Range(0, 640), y = s.Range(334, 412);
    const double w = 4 + (y - 330) * 0.12;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    SetColor(cr, Hex(0xe8fbff), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // Surf line and sand.
  cairo_move_to(cr, 0, 420);
  for (int x = 0; x <= 640; x += 8) cairo_line_to(cr, x, 418 + 3 * std::sin(x * 0.05));
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xf6e2a8));
  cairo_fill(cr);
  cairo_move_to(cr, 0, 420);
  for (int x = 0; x <= 640; x += 8) cairo_line_to(cr, x, 418 + 3 * std::sin(x * 0.05));
  SetColor(cr, Hex(0xffffff));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  VerticalGradient(cr, 0, 452, 640, 480, {{0, Hex(0xf0d592)}, {1, Hex(0xe2c27a)}});
  for (int i = 0; i < 120; ++i) {
    cairo_arc(cr, s.Range(0, 640), s.Range(426, 478), 0.8, 0, 2 * kPi);
    SetColor(cr, Hex(0xd9b66e));
    cairo_fill(cr);
  }
  // Palm tree on the right.
  cairo_move_to(cr, 590, 452);
  cairo_curve_to(cr, 585, 400, 570, 340, 548, 300);
  cairo_set_line_width(cr, 9);
  SetColor(cr, Hex(0x9a6a3c));
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = -kPi * 0.95 + i * kPi * 0.36;
    cairo_move_to(cr, 548, 300);
    cairo_curve_to(cr, 548 + 30 * std::cos(a), 292 + 22 * std::sin(a) - 10, 548 + 50 * std::cos(a),
                   300 + 30 * std::sin(a), 548 + 56 * std::cos(a), 306 + 34 * std::sin(a) + 12);
    SetColor(cr, Hex(0x3f9a4a));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Parasol on the left.
  cairo_move_to(cr, 80, 448);
  cairo_line_to(cr, 92, 376);
  SetColor(cr, Hex(0x8a6a4a));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 92, 372);
    cairo_arc(cr, 92, 394, 40, kPi * (1.15 + i * 0.175), kPi * (1.15 + (i + 1) * 0.175));
    cairo_close_path(cr);
    SetColor(cr, i % 2 ? Hex(0xffffff) : Hex(0xf05a5a));
    cairo_fill(cr);
  }
}

// bg3: an afternoon town: rows of houses with bright walls and red roofs.
void AfternoonTown(cairo_t* cr) {
  Scatter s(303);
  Sky(cr, 0, 360, {{0, Hex(0x6fb0ee)}, {0.6, Hex(0xaed3f2)}, {1, Hex(0xfbe3bf)}});
  SoftCloud(cr, 520, 296, 140, Hex(0xffffff), 0.35);
  // Distant towers.
  for (int i = 0; i < 14; ++i) {
    const double x = i * 48 + s.Range(-8, 8), w = s.Range(26, 42), h = s.Range(40, 90);
    cairo_rectangle(cr, x, 360 - h, w, h + 10);
  }
  SetColor(cr, Hex(0xb6c6de));
  cairo_fill(cr);
  // Houses.
  static constexpr Rgb kWalls[] = {Hex(0xfff0c8), Hex(0xffd0c0), Hex(0xd8ecff), Hex(0xfff8e8),
                                   Hex(0xe4f4cc)};
  static constexpr Rgb kRoofs[] = {Hex(0xd6473f), Hex(0x4a6fb8), Hex(0xe07a30)};
  double x = -20;
  for (int i = 0; x < 640; ++i) {
    const double w = s.Range(70, 100), h = s.Range(55, 80), base = 440;
    const Rgb wall = kWalls[i % 5];
    cairo_rectangle(cr, x, base - h, w, h);
    FillInk(cr, wall, 1.5, Hex(0x6b5a66));
    cairo_move_to(cr, x - 6, base - h);
    cairo_line_to(cr, x + w / 2, base - h - 30);
    cairo_line_to(cr, x + w + 6, base - h);
    cairo_close_path(cr);
    FillInk(cr, kRoofs[i % 3], 1.5, Hex(0x6b5a66));
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 2; ++col) {
        cairo_rectangle(cr, x + 12 + col * (w - 36), base - h + 10 + row * 24, 12, 14);
        FillInk(cr, Hex(0x9fd0f0), 1.2, Hex(0x6b5a66));
      }
    RoundTree(cr, x + w + 4, 446, 10, Hex(0x5aa84a));
    x += w + 16;
  }
  // Pavement.
  VerticalGradient(cr, 0, 440, 640, 454, {{0, Hex(0xc9c4bc)}, {1, Hex(0xb3ada4)}});
  WalkingPath(cr, Hex(0xd2c6ad), Hex(0x7cba5a), s);
}

// bg4: sunset over the hills, the sun sinking behind purple ridges.
void SunsetHills(cairo_t* cr) {
  Scatter s(404);
  Sky(cr, 0, 350,
      {{0, Hex(0x4a5aa8)}, {0.45, Hex(0x9a70b0)}, {0.78, Hex(0xf08a80)}, {1, Hex(0xffc070)}});
  Glow(cr, 450, 338, 190, Hex(0xffd080), 0.8);
  cairo_arc(cr, 450, 338, 34, 0, 2 * kPi);
  SetColor(cr, Hex(0xffe08a));
  cairo_fill(cr);
  SoftCloud(cr, 200, 300, 150, Hex(0xffb0a0), 0.35);
  SoftCloud(cr, 560, 286, 100, Hex(0xffc0a8), 0.32);
  Ridge(cr, 345, 16, 500, 1.2, Hex(0x9a5a8a), Hex(0x8a4c7c));
  Ridge(cr, 380, 20, 360, 3.3, Hex(0x6e3f72), Hex(0x5c3462), 2);
  for (double x : {90.0, 130.0, 560.0}) Pine(cr, x, 384 + 10 * std::sin(x), 34, Hex(0x4a2c58));
  Ridge(cr, 418, 12, 280, 5.1, Hex(0x4e2f5a), Hex(0x3c2448), 2);
  WalkingPath(cr, Hex(0x9a6e60), Hex(0x4a3656), s);
}

// bg5: dusk over a lake: the last light reflected in calm water.
void DuskLake(cairo_t* cr) {
  Scatter s(505);
  Sky(cr, 0, 330,
      {{0, Hex(0x2c3a78)}, {0.55, Hex(0x6a5ea8)}, {0.85, Hex(0xd88aa0)}, {1, Hex(0xf8b890)}});
  StarField(cr, s, 30, 150, 0.7);
  // Far shore with pines.
  cairo_rectangle(cr, 0, 318, 640, 16);
  SetColor(cr, Hex(0x2a2a50));
  cairo_fill(cr);
  for (int i = 0; i < 40; ++i)
    Pine(cr, i * 17 + s.Range(-5, 5), 334, s.Range(18, 36), Hex(0x2a2a50));
  // Water mirroring the sky.
  VerticalGradient(cr, 0, 334, 640, 440,
                   {{0, Hex(0xe8a89c)}, {0.35, Hex(0x8a74b0)}, {1, Hex(0x34407e)}});
  for (int i = 0; i < 70; ++i) {
    const double y = s.Range(338, 436), x = s.Range(0, 640), w = 6 + (y - 334) * 0.25;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    SetColor(cr, Hex(0xffd8c8), 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Near shore with reeds.
  Ridge(cr, 442, 4, 300, 0.7, Hex(0x3a4a3a), Hex(0x2e3a30));
  for (int i = 0; i < 50; ++i) {
    const double x = s.Range(0, 640);
    cairo_move_to(cr, x, 446);
    cairo_curve_to(cr, x + 1, 436, x + 3, 428, x + s.Range(2, 6), s.Range(420, 432));
    SetColor(cr, Hex(0x2a3a2c));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  WalkingPath(cr, Hex(0x8a7a68), Hex(0x3a4a3a), s);
}

// bg6: a city at night: lit windows, a full moon, street lamps.
void NightCity(cairo_t* cr) {
  Scatter s(606);
  Sky(cr, 0, 400, {{0, Hex(0x0e1436)}, {0.7, Hex(0x232a5e)}, {1, Hex(0x47407a)}});
  StarField(cr, s, 40, 260, 0.6);
  Glow(cr, 540, 86, 70, Hex(0xfff3c0), 0.35);
  cairo_arc(cr, 540, 86, 24, 0, 2 * kPi);
  SetColor(cr, Hex(0xfff3cf));
  cairo_fill(cr);
  cairo_arc(cr, 533, 80, 5, 0, 2 * kPi);
  cairo_arc(cr, 548, 96, 3.5, 0, 2 * kPi);
  SetColor(cr, Hex(0xeee0b0));
  cairo_fill(cr);
  // Two rows of buildings, the far one paler.
  for (int layer = 0; layer < 2; ++layer) {
    double x = layer ? -10 : -30;
    const Rgb wall = layer ? Hex(0x1e2246) : Hex(0x343a6e);
    while (x < 640) {
      const double w = s.Range(40, 76);
      const double top = layer ? s.Range(330, 390) : s.Range(292, 350);
      cairo_rectangle(cr, x, top, w, 460 - top);
      SetColor(cr, wall);
      cairo_fill(cr);
      for (double wy = top + 8; wy < 440; wy += 12)
        for (double wx = x + 6; wx < x + w - 8; wx += 10) {
          if (s.Next() < 0.45) continue;
          cairo_rectangle(cr, wx, wy, 5, 6);
          SetColor(cr, layer ? Hex(0xffd870) : Hex(0xc8b070), layer ? 1.0 : 0.7);
          cairo_fill(cr);
        }
      x += w + s.Range(2, 10);
    }
  }
  // Street lamps.
  for (int x = 40; x < 640; x += 150) {
    cairo_rectangle(cr, x, 410, 3, 44);
    SetColor(cr, Hex(0x596080));
    cairo_fill(cr);
    Glow(cr, x + 1.5, 410, 26, Hex(0xffe8a0), 0.6);
    cairo_arc(cr, x + 1.5, 410, 4, 0, 2 * kPi);
    SetColor(cr, Hex(0xfff0c0));
    cairo_fill(cr);
  }
  WalkingPath(cr, Hex(0x5a5a70), Hex(0x2e3a4a), s);
}

// bg7: a starry night in the hills: the milky way, a crescent moon, a tent.
void StarryNight(cairo_t* cr) {
  Scatter s(707);
  Sky(cr, 0, 420, {{0, Hex(0x060a26)}, {0.7, Hex(0x141c4a)}, {1, Hex(0x283468)}});
  // Milky way: a faint diagonal band.
  cairo_save(cr);
  cairo_translate(cr, 320, 200);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 1, 0.16);
  Glow(cr, 0, 0, 420, Hex(0x8a90c8), 0.28);
  cairo_restore(cr);
  StarField(cr, s, 220, 360, 0.9);
  // Crescent moon.
  cairo_arc(cr, 110, 90, 22, 0, 2 * kPi);
  SetColor(cr, Hex(0xfff0c0));
  cairo_fill(cr);
  cairo_arc(cr, 121, 83, 20, 0, 2 * kPi);
  SetColor(cr, Hex(0x080c2a));
  cairo_fill(cr);
  Ridge(cr, 380, 24, 460, 2.5, Hex(0x1e2a52), Hex(0x18223e));
  Ridge(cr, 420, 12, 320, 0.9, Hex(0x16203a), Hex(0x121a30));
  for (double x : {470.0, 500.0, 590.0}) Pine(cr, x, 424, 40, Hex(0x0e1426));
  // A tent glowing warm.
  Glow(cr, 150, 430, 50, Hex(0xffb060), 0.35);
  cairo_move_to(cr, 120, 446);
  cairo_line_to(cr, 150, 404);
  cairo_line_to(cr, 180, 446);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xd0704a));
  cairo_fill(cr);
  cairo_move_to(cr, 143, 446);
  cairo_line_to(cr, 150, 418);
  cairo_line_to(cr, 157, 446);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xffd080));
  cairo_fill(cr);
  WalkingPath(cr, Hex(0x4a4a5e), Hex(0x1c2640), s);
}

}  // namespace

void PaintBackground(cairo_t* cr, int number) {
  switch (number) {
    case 0:
      MorningMeadow(cr);
      break;
    case 1:
      NoonBeach(cr);
      break;
    case 2:
      AfternoonTown(cr);
      break;
    case 3:
      SunsetHills(cr);
      break;
    case 4:
      DuskLake(cr);
      break;
    case 5:
      NightCity(cr);
      break;
    default:
      StarryNight(cr);
      break;
  }
}

}  // namespace felohop::art
