// The last frame the window shows, and which parts of a new frame differ
// from it: only the surface's changed tiles are compared, and only the
// tiles that really differ are shown again.
#pragma once

#include <vector>

#include "engine/surface.h"

namespace felohop {

class TFrameDiff {
 public:
  TFrameDiff(int width, int height) : last_(width, height) {}

  // Compares the surface's changed tiles (every tile when `everything`) with
  // the last frame and takes the new pixels over. Returns the rectangles, in
  // surface pixels, that differ: runs of tiles, rows of equal runs joined.
  const std::vector<TRect>& Update(const TSurface& surface, bool everything);
  // The frame last taken over, for drawing the window again.
  const TSurface& Last() const { return last_; }

 private:
  TSurface last_;
  std::vector<TRect> rects_;
  std::vector<uint8_t> differs_;  // per tile of the run being compared
};

}  // namespace felohop
