#include "platform/sdl/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace felohop {

const std::vector<TRect>& TFrameDiff::Update(const TSurface& surface, bool everything) {
  constexpr int kTile = TTileMask::kTile;
  const int w = surface.Width(), h = surface.Height();
  rects_.clear();
  if (everything) {
    for (int y = 0; y < h; ++y)
      std::memcpy(last_.WritableRow(y), surface.Row(y), static_cast<size_t>(w) * sizeof(uint16_t));
    rects_.push_back(surface.ClientRect());
    return rects_;
  }
  TTileMask differing(w, h);
  surface.Changes().ForEachRun([&](int row, int first, int end) {
    const int top = row * kTile, bottom = std::min(top + kTile, h);
    for (int column = first; column < end; ++column) {
      const int left = column * kTile, right = std::min(left + kTile, w);
      const size_t bytes = static_cast<size_t>(right - left) * sizeof(uint16_t);
      bool same = true;
      for (int y = top; y < bottom && same; ++y)
        same = std::memcmp(surface.Row(y) + left, last_.Row(y) + left, bytes) == 0;
      if (same) continue;
      for (int y = top; y < bottom; ++y)
        std::memcpy(last_.WritableRow(y) + left, surface.Row(y) + left, bytes);
      differing.Add(column, row, column + 1, row + 1);
    }
  });
  // A run with the same columns as a run of the row above extends that
  // run's rectangle downwards. open: the rectangles that end on the row
  // above; next: those that end on this one.
  std::vector<size_t> open, next;
  int currentRow = -1;
  differing.ForEachRun([&](int row, int first, int end) {
    if (row != currentRow) {
      if (row == currentRow + 1)
        open.swap(next);
      else
        open.clear();
      next.clear();
      currentRow = row;
    }
    const int left = first * kTile, right = std::min(end * kTile, w);
    const int bottom = std::min((row + 1) * kTile, h);
    for (size_t i : open)
      if (rects_[i].Left == left && rects_[i].Right == right) {
        rects_[i].Bottom = bottom;
        next.push_back(i);
        return;
      }
    next.push_back(rects_.size());
    rects_.push_back({left, row * kTile, right, bottom});
  });
  return rects_;
}

}  // namespace felohop
