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

  // Sparkles around the logo.
  const struct {
    double x, y, r;
  } sparkles[] = {{40, 46, 9}, {84, 150, 6}, {600, 40, 8}, {560, 150, 6}, {300, 166, 5}};
  for (const auto& k : sparkles) {
    Star(cr, k.x, k.y, k.r, k.r * 0.45, 0);
    FillInk(cr, Hex(0xfff3a0), 1.6);
  }
  Logo(cr, font);

  // The carriers with the trampoline, and the cat above it.
  AtStage(cr, 306, 443, [&] { PaintTrampolineBack(cr, 84); });
  AtStage(cr, 280, 413, [&] { PaintCarrier(cr, 0, Side::Left, false); });
  AtStage(cr, 366, 412, [&] { PaintCarrier(cr, 2, Side::Right, false); });
  // Swish lines between the trampoline and the cat, then the cat.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0xffffff), 0.9);
  cairo_set_line_width(cr, 3);
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, 320 + i * 22, 318 - (i == 0 ? 6 : 0));
    cairo_line_to(cr, 320 + i * 26, 350 - (i == 0 ? 6 : 0));
  }
  cairo_stroke(cr);
  AtStage(cr, 328, 338, [&] { PaintCatFlying(cr, 1, CatLook{}); });
  AtStage(cr, 305, 432, [&] { PaintTrampolineFront(cr, 0, 84); });

  DrawCaption(cr, font, "CLICK TO START", 320, 460, 22, 400,
              TextStyle{Hex(0xffffff), Hex(0xffe070), 5, kInk, 2.5});
}

}  // namespace felohop::art
