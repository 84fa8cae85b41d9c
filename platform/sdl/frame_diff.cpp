#include "platform/sdl/frame_diff.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace felohop {
namespace {

// The widest gap, in tiles, between two changed runs of a row that are sent as one.
constexpr int kBridgedTiles = 4;

// A digest of a tile's pixels: every 64-bit word mixed in turn, in four
// lanes (the four 4-pixel columns of an 8-pixel-wide tile, two rows at a
// time) so that four chains of multiplications run side by side. Equal
// pixels give equal digests; different ones the same digest only by a
// chance of about one in 2^64.
uint64_t TileDigest(const TSurface& surface, int left, int top, int right, int bottom) {
  static_assert(TTileMask::kTile == 8);
  auto mix = [](uint64_t& lane, uint64_t word) {
    lane ^= word;
    lane *= 0x9E3779B97F4A7C15u;
    lane ^= lane >> 29;
  };
  auto load = [](const uint16_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  };
  uint64_t a = 0x243F6A8885A308D3u, b = 0x13198A2E03707344u, c = 0xA4093822299F31D0u,
           d = 0x082EFA98EC4E6C89u;
  if (right - left == TTileMask::kTile) {
    int y = top;
    for (; y + 2 <= bottom; y += 2) {
      const uint16_t* upper = surface.Row(y) + left;
      const uint16_t* lower = surface.Row(y + 1) + left;
      mix(a, load(upper));
      mix(b, load(upper + 4));
      mix(c, load(lower));
      mix(d, load(lower + 4));
    }
    if (y < bottom) {
      const uint16_t* row = surface.Row(y) + left;
      mix(a, load(row));
      mix(b, load(row + 4));
    }
  } else {
    // A tile cut by the surface's right edge.
    for (int y = top; y < bottom; ++y) {
      const uint16_t* row = surface.Row(y);
      for (int x = left; x < right; ++x) mix(a, row[x]);
    }
  }
  mix(a, b);
  mix(a, c);
  mix(a, d);
  return a;
}

}  // namespace

TFrameDiff::TFrameDiff(int width, int height)
    : columns_((width + TTileMask::kTile - 1) / TTileMask::kTile),
      shown_(static_cast<size_t>(columns_) * ((height + TTileMask::kTile - 1) / TTileMask::kTile)),
      digested_(shown_.size()),
      differing_(width, height) {}

// Long on purpose: every frame's hot path, whose passes (compare the
// changed tiles, bridge close runs, merge runs into rectangles) share its
// buffers; docs/performance.md measures it.
// NOLINTNEXTLINE(readability-function-size)
const std::vector<TRect>& TFrameDiff::Update(const TSurface& surface, bool everything) {
  constexpr int kTile = TTileMask::kTile;
  const int w = surface.Width(), h = surface.Height();
  rects_.clear();
  differing_.Clear();
  auto compare = [&](int row, int first, int end) {
    const int top = row * kTile, bottom = std::min(top + kTile, h);
    for (int column = first; column < end; ++column) {
      const int left = column * kTile;
      const uint64_t digest = TileDigest(surface, left, top, std::min(left + kTile, w), bottom);
      const size_t at = static_cast<size_t>(row) * columns_ + column;
      if (digest == shown_[at] && digested_[at] && !everything) continue;
      shown_[at] = digest;
      digested_[at] = 1;
      differing_.Add(column, row, column + 1, row + 1);
    }
  };
  // Taken as they are: the tiles' digests are made again when next compared.
  auto take = [&](int row, int first, int end) {
    std::fill_n(digested_.begin() + static_cast<ptrdiff_t>(row) * columns_ + first, end - first,
                uint8_t{0});
    differing_.Add(first, row, end, row + 1);
  };
  if (everything) {
    for (int row = 0; row < (h + kTile - 1) / kTile; ++row) compare(row, 0, columns_);
    rects_.push_back(surface.ClientRect());
    return rects_;
  }
  if (surface.ChangesKeyed())
    surface.Changes().ForEachRun(take);
  else
    surface.Changes().ForEachRun(compare);
  // A run with the same columns as a run of the row above extends that
  // run's rectangle downwards. open_: the rectangles that end on the row
  // above; next_: those that end on this one.
  open_.clear();
  next_.clear();
  int currentRow = -1;
  auto emit = [&](int row, int first, int end) {
    if (row != currentRow) {
      if (row == currentRow + 1)
        open_.swap(next_);
      else
        open_.clear();
      next_.clear();
      currentRow = row;
    }
    const int left = first * kTile, right = std::min(end * kTile, w);
    const int bottom = std::min((row + 1) * kTile, h);
    for (size_t i : open_)
      if (rects_[i].Left == left && rects_[i].Right == right) {
        rects_[i].Bottom = bottom;
        next_.push_back(i);
        return;
      }
    next_.push_back(rects_.size());
    rects_.push_back({left, row * kTile, right, bottom});
  };
  // Runs of a row a few tiles apart go as one: copying the unchanged tiles
  // between them costs less than another rectangle for the window system.
  int pendingRow = -1, pendingFirst = 0, pendingEnd = 0;
  differing_.ForEachRun([&](int row, int first, int end) {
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
