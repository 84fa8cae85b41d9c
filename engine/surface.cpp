#include "engine/surface.h"

#include "engine/image_list.h"

namespace felohop {

namespace {

constexpr int kTile = TTileMask::kTile;

// The tile key after one more drawing over the tile. The order matters:
// the same drawings in another order give another key.
inline uint64_t Chain(uint64_t key, uint64_t drawing) {
  key = (key ^ drawing) * 0x9E3779B97F4A7C15u;
  return key ^ (key >> 29);
}

// The tiles [c0, c1) x [r0, r1) under a pixel rectangle that is not empty.
struct TTileSpan {
  int C0, R0, C1, R1;
};
TTileSpan TilesOf(const TRect& r) {
  return {r.Left / kTile, r.Top / kTile, (r.Right - 1) / kTile + 1, (r.Bottom - 1) / kTile + 1};
}

}  // namespace

TSurface::TSurface(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height),
      changed_(width, height),
      keys_(static_cast<size_t>(changed_.Columns()) * changed_.Rows()),
      nextKeys_(keys_.size()),
      redraw_(width, height) {
  changed_.AddAll();
}

void TSurface::Fill(uint16_t colour) {
  pixels_.assign(pixels_.size(), colour);
  ops_.clear();
  open_ = false;
  known_ = false;
  changed_.AddAll();
}

void TSurface::Touch(TRect r) {
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, width_);
  r.Bottom = std::min(r.Bottom, height_);
  changed_.AddPixels(r);
}

void TSurface::Record(const TDrawOp& op, bool covers) {
  if (covers) {
    // Whatever was drawn before and not read yet no longer shows.
    ops_.clear();
    open_ = true;
  }
  if (open_) {
    ops_.push_back(op);
    return;
  }
  // Not part of a kept frame: drawn at once over what the pixels hold.
  op.Picture->Paint(*this, op.X, op.Y, op.Pattern, op.Box);
  changed_.AddPixels(op.Box);
  if (!known_) return;
  const TTileSpan t = TilesOf(op.Box);
  const int columns = changed_.Columns();
  for (int row = t.R0; row < t.R1; ++row)
    for (int column = t.C0; column < t.C1; ++column) {
      uint64_t& key = keys_[static_cast<size_t>(row) * columns + column];
      key = Chain(key, op.Key);
    }
}

void TSurface::Replay() const {
  open_ = false;
  const int columns = changed_.Columns();
  // The key of every tile for the frame's drawings; the first covers them all.
  std::fill(nextKeys_.begin(), nextKeys_.end(), ops_.front().Key);
  for (size_t i = 1; i < ops_.size(); ++i) {
    const TDrawOp& op = ops_[i];
    const TTileSpan t = TilesOf(op.Box);
    for (int row = t.R0; row < t.R1; ++row) {
      uint64_t* key = nextKeys_.data() + static_cast<size_t>(row) * columns;
      for (int column = t.C0; column < t.C1; ++column) key[column] = Chain(key[column], op.Key);
    }
  }
  redraw_.Clear();
  if (known_)
    redraw_.AddDiffering(nextKeys_.data(), keys_.data());
  else
    redraw_.AddAll();
  keys_.swap(nextKeys_);
  known_ = true;
  // The tiles to redraw get every drawing of the frame again, in order,
  // each cut to those tiles.
  auto* self = const_cast<TSurface*>(this);
  for (const TDrawOp& op : ops_)
    ForEachRedrawn(
        op, [&](const TRect& clip) { op.Picture->Paint(*self, op.X, op.Y, op.Pattern, clip); });
  changed_ |= redraw_;
  ops_.clear();
}

template <typename Painter>
void TSurface::ForEachRedrawn(const TDrawOp& op, Painter&& paint) const {
  const TTileSpan t = TilesOf(op.Box);
  if (redraw_.All(t.C0, t.R0, t.C1, t.R1)) {
    paint(op.Box);  // a sprite that moved: all of it
    return;
  }
  // A row's only run that continues the only run of the row above extends
  // its rectangle downwards.
  TRect pending{};  // empty when there is none
  auto flush = [&] {
    if (pending.Left < pending.Right) paint(pending);
    pending = {};
  };
  for (int row = t.R0; row < t.R1; ++row) {
    const int top = std::max(op.Box.Top, row * kTile);
    const int bottom = std::min(op.Box.Bottom, (row + 1) * kTile);
    runs_.clear();
    redraw_.ForEachRunIn(row, t.C0, t.C1, [&](int first, int end) {
      runs_.push_back(
          {std::max(op.Box.Left, first * kTile), top, std::min(op.Box.Right, end * kTile), bottom});
    });
    if (runs_.size() == 1 && pending.Left == runs_[0].Left && pending.Right == runs_[0].Right &&
        pending.Bottom == top) {
      pending.Bottom = bottom;
      continue;
    }
    flush();
    if (runs_.size() == 1)
      pending = runs_[0];
    else
      for (const TRect& run : runs_) paint(run);
  }
  flush();
}

}  // namespace felohop
