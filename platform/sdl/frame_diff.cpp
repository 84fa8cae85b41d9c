#include "platform/sdl/frame_diff.h"

#include <algorithm>
#include <cstring>

namespace felohop {
namespace {

// The widest gap, in tiles, between two changed runs of a row that are sent as one.
constexpr int kBridgedTiles = 4;

// A digest of a tile's pixels: every 64-bit word mixed in turn, in two
// lanes (the left and right halves of the tile) so that the two chains of
// multiplications run side by side. Equal pixels give equal digests;
// different ones the same digest only by a chance of about one in 2^64.
uint64_t TileDigest(const TSurface& surface, int left, int top, int right, int bottom) {
  auto mix = [](uint64_t& lane, uint64_t word) {
    lane ^= word;
    lane *= 0x9E3779B97F4A7C15u;
    lane ^= lane >> 29;
  };
  uint64_t a = 0x243F6A8885A308D3u, b = 0x13198A2E03707344u;
  for (int y = top; y < bottom; ++y) {
    const uint16_t* row = surface.Row(y);
    int x = left;
    for (; x + 8 <= right; x += 8) {
      uint64_t first, second;
      std::memcpy(&first, row + x, sizeof first);
      std::memcpy(&second, row + x + 4, sizeof second);
      mix(a, first);
      mix(b, second);
    }
    for (; x < right; ++x) mix(a, row[x]);
  }
  mix(a, b);
  return a;
}

}  // namespace

TFrameDiff::TFrameDiff(int width, int height)
    : columns_((width + TTileMask::kTile - 1) / TTileMask::kTile),
      shown_(static_cast<size_t>(columns_) * ((height + TTileMask::kTile - 1) / TTileMask::kTile)) {
}

const std::vector<TRect>& TFrameDiff::Update(const TSurface& surface, bool everything) {
  constexpr int kTile = TTileMask::kTile;
  const int w = surface.Width(), h = surface.Height();
  rects_.clear();
  TTileMask differing(w, h);
  auto compare = [&](int row, int first, int end) {
    const int top = row * kTile, bottom = std::min(top + kTile, h);
    for (int column = first; column < end; ++column) {
      const int left = column * kTile;
      const uint64_t digest = TileDigest(surface, left, top, std::min(left + kTile, w), bottom);
      uint64_t& shown = shown_[static_cast<size_t>(row) * columns_ + column];
      if (digest == shown && !everything) continue;
      shown = digest;
      differing.Add(column, row, column + 1, row + 1);
    }
  };
  if (everything) {
    for (int row = 0; row < (h + kTile - 1) / kTile; ++row) compare(row, 0, columns_);
    rects_.push_back(surface.ClientRect());
    return rects_;
  }
  surface.Changes().ForEachRun(compare);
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
