// The title picture: the game's name as a logo, the carriers with the
// trampoline and the cat jumping above it, and the prompt to click. The game
// draws a blue balloon at (60, 350) and a green one at (540, 350) on top of
// it, so those places are left as plain sky.
#include <numbers>
#include <string>

#include "assets/art/src/figures.h"
#include "assets/art/src/pen.h"
#include "assets/art/src/scenery.h"

namespace felohop::art {
namespace {

// Draws `paint` at twice the game's size, with the field point (fx, fy) of the
// carriers' group mapped to the title's stage.
template <typename Paint>
void AtStage(cairo_t* cr, double fx, double fy, Paint paint) {
  cairo_save(cr);
  cairo_translate(cr, 320 + (fx - 348) * 2, 336 + (fy - 413) * 2);
  cairo_scale(cr, 2, 2);
  paint();
  cairo_restore(cr);
}

void Logo(cairo_t* cr, const Lettering& font) {
  static constexpr Rgb kColours[] = {Hex(0xf04848), Hex(0xff9a2e), Hex(0xffd83a), Hex(0x52c85a),
                                     Hex(0x3f8cf0), Hex(0xa45ae0), Hex(0xff6fae)};
  const std::string name = "FELOHOP";
  for (size_t i = 0; i < name.size(); ++i) {
    const double x = 320 + (static_cast<double>(i) - 3) * 66;
    const double y = 82 + (i % 2 ? 8 : -4);
    const Rgb c = kColours[i];
    DrawCaption(cr, font, name.substr(i, 1), x, y, 72, 64,
                TextStyle{Shade(c, 1.35), Shade(c, 0.9), 7, kInk, 5});
  }
}

}  // namespace

void PaintTitle(cairo_t* cr, const Lettering& font) {
  Scatter s(909);
  Sky(cr, 0, 440, {{0, Hex(0x5fb4f5)}, {0.7, Hex(0xaedcfa)}, {1, Hex(0xe6f6ff)}});
  SoftCloud(cr, 150, 200, 160, Hex(0xffffff), 0.7);
  SoftCloud(cr, 500, 230, 190, Hex(0xffffff), 0.7);
  SoftCloud(cr, 330, 300, 120, Hex(0xffffff), 0.5);
  Ridge(cr, 404, 12, 520, 0.8, Hex(0x8fd070), Hex(0x74bb5c), 2);
  WalkingPath(cr, Hex(0xd8b27a), Hex(0x74bb5c), s);
  // Ground under the prompt.
  VerticalGradient(cr, 0, 440, 640, 480, {{0, Hex(0x6aa84f)}, {1, Hex(0x4f8a3c)}});

  // A few balloons of our own around the logo.
  const struct {
    double x, y;
    int colour;
  } balloons[] = {{18, 40, 3}, {66, 120, 2}, {584, 30, 1}, {540, 128, 0}};
  for (const auto& b : balloons) {
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    PaintBalloon(cr, 0, b.colour);
    cairo_restore(cr);
  }
  Logo(cr, font);

  // The carriers with the trampoline, and the cat above it.
  AtStage(cr, 306, 443, [&] { PaintTrampolineBack(cr, 84); });
  AtStage(cr, 280, 413, [&] { PaintCarrier(cr, 0, Side::Left, false); });
  AtStage(cr, 366, 412, [&] { PaintCarrier(cr, 2, Side::Right, false); });
  AtStage(cr, 328, 338, [&] { PaintCatFlying(cr, 1, CatLook{}); });
  AtStage(cr, 305, 432, [&] { PaintTrampolineFront(cr, 0, 84); });

  DrawCaption(cr, font, "CLICK TO START", 320, 460, 22, 400,
              TextStyle{Hex(0xffffff), Hex(0xffe070), 5, kInk, 2.5});
}

}  // namespace felohop::art
