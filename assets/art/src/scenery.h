// Landscape pieces shared by the stage backgrounds and the title picture.
// All coordinates are pixels of the 640 x 480 screen.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "assets/art/src/pen.h"

namespace felohop::art {

struct Stop {
  double at;  // 0 to 1 over the gradient's length
  Rgb colour;
};

// Paints the whole 640 x 480 screen with a vertical gradient laid out from
// y0 to y1; above y0 and below y1 it keeps its end colours.
void Sky(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops);

// Fills the rectangle with a vertical gradient from y0 to y1.
void VerticalGradient(cairo_t* cr, double x, double y0, double w, double y1,
                      std::initializer_list<Stop> stops);

// A rolling ridge: the region below a smooth curve around baseY (sum of two
// waves) down to the bottom of the screen, with a lighter rim along its crest.
void Ridge(cairo_t* cr, double baseY, double amplitude, double wavelength, double phase, Rgb top,
           Rgb bottom, double rim = 0);

// A round tree (trunk and crown) standing at (x, groundY), crown radius r.
void RoundTree(cairo_t* cr, double x, double groundY, double r, Rgb crown);
// A pine silhouette standing at (x, groundY) of height h.
void Pine(cairo_t* cr, double x, double groundY, double h, Rgb colour);

// A soft glow: radial gradient from colour at the centre to transparent at r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double strength);

// Scattered stars above maxY, brighter toward the top; `count` of them.
void StarField(cairo_t* cr, Scatter& scatter, int count, double maxY, double brightness);

// The dirt path the carriers walk on: from y 452 to the bottom, with grass on
// its upper edge.
void WalkingPath(cairo_t* cr, Rgb path, Rgb grass, Scatter& scatter);

// A distant, soft background cloud (no outline) centred at (cx, cy).
void SoftCloud(cairo_t* cr, double cx, double cy, double w, Rgb colour, double alpha);

}  // namespace felohop::art
