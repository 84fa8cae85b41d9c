// Which parts of a new frame differ from the frame the window shows. Only
// the surface's changed tiles are looked at, and only the tiles whose pixels
// really differ are shown again; when the surface's changes were decided by
// its drawings (TSurface::ChangesKeyed), they are taken as they are, since
// comparing their pixels would cost more than the few it leaves out. The
// frame shown is remembered as a 64-bit digest per tile, not as pixels: a
// few kilobytes that stay in the cache, where a copy of the frame would be
// read from memory every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/surface.h"

namespace felohop {

class TFrameDiff {
 public:
  TFrameDiff(int width, int height);

  // Compares the surface's changed tiles (every tile when `everything`) with
  // the frame shown and takes the surface as the frame shown. Returns the
  // rectangles, in surface pixels, that differ: runs of tiles, runs a few
  // tiles apart joined, rows of equal runs joined.
  const std::vector<TRect>& Update(const TSurface& surface, bool everything);

 private:
  int columns_;
  std::vector<uint64_t> shown_;    // digest of each tile as the window shows it
  std::vector<uint8_t> digested_;  // per tile: shown_ holds its digest
  std::vector<TRect> rects_;
  // Kept from frame to frame so that a frame allocates nothing.
  TTileMask differing_;              // the tiles to send
  std::vector<size_t> open_, next_;  // rectangles still growing, see Update
};

}  // namespace felohop
