// Stage layouts: the balloon formations and their paths, and BuildStage,
// which sets up each stage from them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/sprite.h"

namespace felohop {

class TMainForm;

struct TBalloonRec {
  int32_t Path;  // -1 ends a table
  int32_t Color;
  int32_t X;
  int32_t Y;
  double VX;
  double VY;
  int32_t Step;
};

struct TWaypointRec {
  int32_t List;  // -1 ends a table
  int32_t X;
  int32_t Y;
  double VX;
  double VY;
};

struct TLayout {
  std::span<const TBalloonRec> Balloons;    // ends with a record whose Path is -1
  std::span<const TWaypointRec> Waypoints;  // ends with a record whose List is -1
};

// The layout number (1 to 20) a stage plays; from stage 21 on the twenty repeat.
int LayoutNumberForStage(int stage);

// The layout a stage plays (any stage from 1 on).
const TLayout& LayoutForStage(int stage);

// Builds the stage's balloons and paths, hides weights and power-ups in
// random balloons, and sets TimeLeft, CloudInterval and CloudMax.
void BuildStage(TMainForm& form, TSpriteEngine& engine, int stage);
void BuildBalloons(TMainForm& form, TSpriteEngine& engine, std::span<const TBalloonRec> table);
void BuildPaths(TMainForm& form, std::span<const TWaypointRec> table);

// Checks one layout's tables; returns what is wrong, or "" when they hold.
std::string ValidateLayout(const TLayout& layout);

// Checks all twenty layouts: every one has a balloon, every path ends with a
// velocity-0 waypoint, every Step lies inside its list and every moving
// balloon follows a list that exists. Returns what is wrong, or "" when all hold.
std::string ValidateLayouts();

}  // namespace felohop
