// The twenty stage formations as readable data. Each layout names its paths
// by their corners and says how its balloons sit on them; ExpandLayout
// (fhRound.cpp) turns that into the balloon and waypoint tables the game
// loads. Paths move balloons one pixel a move along straight legs, so
// every leg is level, upright or a 3-4-5 slope.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace felohop::layouts {

struct TPt {
  int X;
  int Y;
};

// A path through Points. A ring loops back to its first corner (its last
// waypoint stops three pixels past that corner); a lane ends, velocity 0, at
// its last point, beyond the field's edge.
struct TPathSpec {
  int List;
  bool Ring;
  std::vector<TPt> Points;
};

// One balloon per colour letter (b blue, g green, p purple, r red), spread
// evenly in time around the path of List, the first at the path's start.
struct TSpreadSpec {
  int List;
  std::string Colours;
};

// Balloons placed by hand in a row: the i-th at Start + (DX * i, 0).
struct TRowSpec {
  int List;
  std::string Colours;
  TPt Start;
  int DX;
  double VX;
  double VY;
  int Step;
};

// Still balloons drawn as a picture: one cell per character, '.' empty.
// Rows are shared out among Lists path numbers from the top down.
struct TPictureSpec {
  int Lists = 0;
  TPt Origin{0, 0};
  int CellX = 0;
  int CellY = 0;
  std::vector<std::string> Rows;
};

struct TLayoutSpec {
  std::vector<TPathSpec> Paths;      // waypoint table order
  std::vector<TRowSpec> Rows;        // balloons: rows first,
  std::vector<TSpreadSpec> Spreads;  // then the spread ones,
  TPictureSpec Picture;              // then the picture
};

// Layouts 1 to 20 at index 0 to 19.
const std::array<TLayoutSpec, 20>& LayoutSpecs();

// Layout number for stages 1 to 20 at index 0 to 19.
inline constexpr std::array<int, 20> kStageLayouts = {1, 9,  12, 6,  16, 14, 7, 10, 4, 17,
                                                      3, 13, 8,  11, 18, 19, 2, 15, 5, 20};

}  // namespace felohop::layouts
