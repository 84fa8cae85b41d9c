#include "engine/surface.h"

#include "engine/image_list.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sets of drawing keys, open-addressed: a power of two slots, at least
// twice the keys, 0 for an empty slot. The keys are hashes already. A key
// of 0 always counts as held: that only costs its sprite the redraw in
// one piece.
bool Holds(const std::vector<uint64_t>& set, uint64_t key) {
  const size_t mask = set.size() - 1;
  for (size_t at = key & mask; !set.empty(); at = (at + 1) & mask) {
    if (set[at] == key) return true;
    if (set[at] == 0) return false;
  }
  return false;
}
void Put(std::vector<uint64_t>& set, uint64_t key) {
  const size_t mask = set.size() - 1;
  size_t at = key & mask;
  while (set[at] != 0 && set[at] != key) at = (at + 1) & mask;
  set[at] = key;
}

}  // namespace

void TTileMask::AddDiffering(const uint64_t* a, const uint64_t* b) {
  for (int row = 0; row < rows_; ++row)
    for (int word = 0; word < words_; ++word) {
      const int first = word * 64, end = std::min(columns_, first + 64);
      const uint64_t* x = a + static_cast<size_t>(row) * columns_ + first;
      const uint64_t* y = b + static_cast<size_t>(row) * columns_ + first;
      const int n = end - first;
      uint64_t bits = 0;
      int column = 0;
#if defined(__SSE2__)
      // SSE2 compares 32-bit lanes: a value is equal when both its halves
      // are. Four values a step.
      for (; column + 4 <= n; column += 4) {
        auto equal = [&](int at) {
          const __m128i e =
              _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + at)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + at)));
          const __m128i both = _mm_and_si128(e, _mm_shuffle_epi32(e, _MM_SHUFFLE(2, 3, 0, 1)));
          return static_cast<unsigned>(_mm_movemask_pd(_mm_castsi128_pd(both)));
        };
        const unsigned same = equal(column) | equal(column + 2) << 2;
        bits |= uint64_t{~same & 15u} << column;
      }
#endif
      for (; column < n; ++column) bits |= uint64_t{x[column] != y[column]} << column;
      bits_[static_cast<size_t>(row) * words_ + word] |= bits;
    }
}

template <typename Visitor>
void TSurface::ForEachKeyedRun(const TDrawOp& op, Visitor&& visit) {
  const TTileSpan t = TilesOf(op.Box);
  const TPictureItem& picture = *op.Picture;
  if (!picture.Transparent()) {
    for (int row = t.R0; row < t.R1; ++row) visit(row, t.C0, t.C1);
    return;
  }
  // The tile row holding the pattern's first row, and where in it that row lies.
  const int firstRow = op.Y >= 0 ? op.Y / kTile : -((-op.Y + kTile - 1) / kTile);
  const TPictureItem::TRowExtent* bands = picture.BandExtents(op.Pattern, op.Y - firstRow * kTile);
  for (int row = t.R0; row < t.R1; ++row) {
    const TPictureItem::TRowExtent& band = bands[row - firstRow];
    const int left = std::max(op.Box.Left, op.X + band.First);
    const int right = std::min(op.Box.Right, op.X + band.End);
    if (left < right) visit(row, left / kTile, (right - 1) / kTile + 1);
  }
}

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
  keyed_ = false;
  changed_.AddAll();
}

void TSurface::Touch(TRect r) {
  r.Left = std::max(r.Left, 0);
  r.Top = std::max(r.Top, 0);
  r.Right = std::min(r.Right, width_);
  r.Bottom = std::min(r.Bottom, height_);
  changed_.AddPixels(r);
  keyed_ = false;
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
  keyed_ = false;
  if (!known_) return;
  ChainInto(keys_, changed_.Columns(), op);
}

void TSurface::ChainInto(std::vector<uint64_t>& keys, int columns, const TDrawOp& op) {
  ForEachKeyedRun(op, [&](int row, int c0, int c1) {
    uint64_t* key = keys.data() + static_cast<size_t>(row) * columns;
    for (int column = c0; column < c1; ++column) key[column] = Chain(key[column], op.Key);
  });
}

void TSurface::Replay() const {
  open_ = false;
  const int columns = changed_.Columns();
  // The key of every tile for the frame's drawings; the first covers them all.
  std::fill(nextKeys_.begin(), nextKeys_.end(), ops_.front().Key);
  for (size_t i = 1; i < ops_.size(); ++i) ChainInto(nextKeys_, columns, ops_[i]);
  redraw_.Clear();
  if (known_) {
    redraw_.AddDiffering(nextKeys_.data(), keys_.data());
  } else {
    redraw_.AddAll();
    keyed_ = false;
  }
  keys_.swap(nextKeys_);
  known_ = true;
  changed_ |= redraw_;
  // A drawing the pixels do not hold (a sprite that moved) changed every
  // tile it draws in. It is redrawn over its whole box in one piece, the
  // box's tiles with it: its transparent corners give the same pixels, and
  // one piece costs less than many.
  nextHeld_.assign(std::bit_ceil(ops_.size() * 2), 0);
  whole_.assign(ops_.size(), 0);
  for (size_t i = 1; i < ops_.size(); ++i) {
    const TDrawOp& op = ops_[i];
    Put(nextHeld_, op.Key);
    if (Holds(held_, op.Key)) continue;
    whole_[i] = 1;
    const TTileSpan t = TilesOf(op.Box);
    redraw_.Add(t.C0, t.R0, t.C1, t.R1);
  }
  held_.swap(nextHeld_);
  redraw_.FillGaps(4);
  // The tiles to redraw get every drawing of the frame again, in order,
  // each cut to those tiles.
  auto* self = const_cast<TSurface*>(this);
  for (size_t i = 0; i < ops_.size(); ++i) {
    const TDrawOp& op = ops_[i];
    auto paint = [&](const TRect& clip) { op.Picture->Paint(*self, op.X, op.Y, op.Pattern, clip); };
    if (whole_[i])
      paint(op.Box);
    else
      ForEachRedrawn(op, paint);
  }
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
