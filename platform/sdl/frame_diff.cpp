#include "platform/sdl/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace felohop {
namespace {

// The widest gap, in tiles, between two changed runs of a row that are sent as one.
constexpr int kBridgedTiles = 4;

// Whether two rows of pixels are equal; tiles are narrow, so whole words at
// a time rather than a call to memcmp.
bool SameRow(const uint16_t* a, const uint16_t* b, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) return false;
  }
  for (; i < count; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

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
    // Row by row along the run, so that memory is read in order; a tile
    // known to differ is not looked at again.
    differs_.assign(static_cast<size_t>(end - first), 0);
    for (int y = top; y < bottom; ++y) {
      const uint16_t* now = surface.Row(y);
      const uint16_t* before = last_.Row(y);
      for (int column = first; column < end; ++column) {
        uint8_t& differs = differs_[static_cast<size_t>(column - first)];
        const int left = column * kTile;
        if (!differs) differs = !SameRow(now + left, before + left, std::min(kTile, w - left));
      }
    }
    // Take the new pixels over, a stretch of differing tiles at a time.
    for (int column = first; column < end;) {
      if (!differs_[static_cast<size_t>(column - first)]) {
        ++column;
        continue;
      }
      int stretchEnd = column + 1;
      while (stretchEnd < end && differs_[static_cast<size_t>(stretchEnd - first)]) ++stretchEnd;
      const int left = column * kTile, right = std::min(stretchEnd * kTile, w);
      for (int y = top; y < bottom; ++y)
        std::memcpy(last_.WritableRow(y) + left, surface.Row(y) + left,
                    static_cast<size_t>(right - left) * sizeof(uint16_t));
      differing.Add(column, row, stretchEnd, row + 1);
      column = stretchEnd;
    }
  });
  // A run with the same columns as a run of the row above extends that
  // run's rectangle downwards. open: the rectangles that end on the row
  // above; next: those that end on this one.
  std::vector<size_t> open, next;
  int currentRow = -1;
  auto emit = [&](int row, int first, int end) {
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
  };
  // Runs of a row a few tiles apart go as one: copying the unchanged tiles
  // between them costs less than another rectangle for the window system.
  int pendingRow = -1, pendingFirst = 0, pendingEnd = 0;
  differing.ForEachRun([&](int row, int first, int end) {
    if (row == pendingRow && first - pendingEnd <= kBridgedTiles) {
      pendingEnd = end;
      return;
    }
    if (pendingRow >= 0) emit(pendingRow, pendingFirst, pendingEnd);
    pendingRow = row;
    pendingFirst = first;
    pendingEnd = end;
  });
  if (pendingRow >= 0) emit(pendingRow, pendingFirst, pendingEnd);
  return rects_;
}

}  // namespace felohop
