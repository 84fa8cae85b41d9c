// One move of a balloon along its path: the rule the balloons follow in play,
// shared with the layout builder, which uses it to space balloons evenly in
// time and to check that every path brings its balloons back.
#pragma once

#include <cmath>

#include "game/fhMain.h"

namespace felohop {

struct TPathState {
  double X = 0;
  double Y = 0;
  double VX = 0;
  double VY = 0;
  int Step = 0;
};

// Moves by the velocity; within 2 pixels of the waypoint it heads for, snaps
// onto it and takes its velocity; a velocity-0 waypoint sends it back to the
// path's first one. Returns true when it jumped back. The path must hold
// Step (callers check this once, when the data is loaded).
inline bool FollowPath(const TPList& path, TPathState& s) {
  s.X += s.VX;
  s.Y += s.VY;
  const TWaypoint& w = path[s.Step];
  const int x = static_cast<int>(std::trunc(s.X));
  const int y = static_cast<int>(std::trunc(s.Y));
  if (x < w.X - 2 || x > w.X + 2 || y < w.Y - 2 || y > w.Y + 2) return false;
  s.X = w.X;
  s.Y = w.Y;
  s.VX = w.VX;
  s.VY = w.VY;
  ++s.Step;
  if (s.VX != 0 || s.VY != 0) return false;
  const TWaypoint& first = path.front();
  s.X = first.X;
  s.Y = first.Y;
  s.VX = first.VX;
  s.VY = first.VY;
  s.Step = 1;
  return true;
}

}  // namespace felohop
