// The figures of the game, each drawn in its own pattern's coordinates
// (origin at the pattern's top-left corner, one unit per pixel).
#pragma once

#include <cairo.h>

#include "assets/art/src/lettering.h"

namespace felohop::art {

// ---- cats (paint_cat.cpp) ----
enum class CatCoat { Ginger, Grey };
struct CatLook {
  CatCoat coat = CatCoat::Ginger;
  bool helmet = false;
};
// 40 x 60; pattern 0 rising fastest (stretched up) to 11 falling fastest
// (curled, braced for landing). The head fills x 10..30, y 15..35.
void PaintCatFlying(cairo_t* cr, int pattern, CatLook look);
// 48 x 48; one full clockwise turn in 12 steps of 30 degrees, 0 upright.
void PaintCatTumbling(cairo_t* cr, int pattern, CatLook look);
// 40 x 60; dazed on the ground (ground line at y 52), stars circling, looped.
void PaintCatFallen(cairo_t* cr, int pattern, CatLook look);
// A cat's head (no helmet) of radius r centred at (cx, cy), looking happy.
void PaintCatHead(cairo_t* cr, double cx, double cy, double r, CatCoat coat);
// The program's icon, size x size pixels: the cat's face filling the square,
// on a transparent ground.
void PaintCatIcon(cairo_t* cr, int size);
// The spiked helmet sitting on a head of radius r centred at (cx, cy).
void PaintHelmet(cairo_t* cr, double cx, double cy, double r);

// ---- carriers (paint_carriers.cpp) ----
enum class Side { Left, Right };
// 50 x 54; walking (4 steps) or struck (pattern 0 flattened, then recovering).
void PaintCarrier(cairo_t* cr, int pattern, Side side, bool struck);

// ---- trampoline (paint_trampoline.cpp) ----
// Front part, `width` x 32 (84 or 116); pattern 0 at rest, 1..6 ever deeper.
void PaintTrampolineFront(cairo_t* cr, int pattern, int width);
// Back cloth, width x 10, drawn 1 right of and 11 below the front part.
void PaintTrampolineBack(cairo_t* cr, int width);

// ---- balloons and clouds (paint_balloons.cpp, paint_clouds.cpp) ----
// colour 0 blue, 1 green, 2 purple, 3 red.
void PaintBalloon(cairo_t* cr, int pattern, int colour);       // 40 x 50, bobbing
void PaintBalloonBurst(cairo_t* cr, int pattern, int colour);  // 50 x 60
void PaintCloud(cairo_t* cr, int pattern, bool driftsRight);   // 64 x 32, 4 sizes

// ---- bubble and items (paint_items.cpp) ----
void PaintBubble(cairo_t* cr, int pattern);  // 46 x 46, shimmering
// 32 x 32; pattern 0 the present, 1 the item itself (kind 1 to 4).
void PaintItem(cairo_t* cr, int pattern, int kind);
void PaintWeight(cairo_t* cr, const Lettering& font);  // 32 x 32, "16t"

// ---- scenes (paint_backgrounds.cpp, paint_title.cpp) ----
// number 0..6: "bg1".."bg7", 640 x 480.
void PaintBackground(cairo_t* cr, int number);
void PaintTitle(cairo_t* cr, const Lettering& font);

// ---- lettering pictures (paint_font.cpp) ----
void PaintAsciiCell(cairo_t* cr, int pattern, const Lettering& font);   // 24 x 40
void PaintNumberCell(cairo_t* cr, int pattern, const Lettering& font);  // 12 x 18
// The status-line labels "score", "time", "remain" and "hiscore".
void PaintLabel(cairo_t* cr, const char* name, double width, const Lettering& font);

}  // namespace felohop::art
