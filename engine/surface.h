// The back surface every frame is drawn on: 16-bit RGB565, like the display
// mode the game was made for. Plain memory; the platform layer presents it.
//
// The surface remembers which 8 x 8 tiles were written, so that the display
// presents only the tiles written since it last looked. A frame that begins
// with a picture covering the whole surface (every frame of the game does)
// is kept as its list of drawings until the pixels are read; the tiles whose
// drawings are the same as in the frame the pixels hold are then neither
// drawn again nor reported as written. A drawing belongs only to the tiles
// where its pattern can put pixels (TPictureItem::BandExtents), so the
// reported tiles are nearly always tiles whose pixels changed.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace felohop {

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;   // exclusive
  int Bottom = 0;  // exclusive
};

// Boxes that only share an edge do not overlap.
inline bool Overlaps(const TRect& a, const TRect& b) {
  return a.Left < b.Right && a.Right > b.Left && a.Top < b.Bottom && a.Bottom > b.Top;
}

inline uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A set of tiles of kTile x kTile pixels over a width x height area.
class TTileMask {
 public:
  static constexpr int kTile = 8;

  TTileMask(int width, int height)
      : columns_((width + kTile - 1) / kTile),
        rows_((height + kTile - 1) / kTile),
        words_((columns_ + 63) / 64),
        bits_(static_cast<size_t>(rows_) * words_) {}

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Empty() const {
    for (uint64_t word : bits_)
      if (word) return false;
    return true;
  }
  bool Test(int column, int row) const {
    return (bits_[static_cast<size_t>(row) * words_ + column / 64] >> (column % 64)) & 1;
  }
  void Clear() { bits_.assign(bits_.size(), 0); }
  void AddAll() { Add(0, 0, columns_, rows_); }
  // Adds every tile that the pixel rectangle touches; the rectangle must lie
  // inside the area and may be empty.
  void AddPixels(const TRect& r) {
    if (r.Left >= r.Right || r.Top >= r.Bottom) return;
    Add(r.Left / kTile, r.Top / kTile, (r.Right - 1) / kTile + 1, (r.Bottom - 1) / kTile + 1);
  }
  // Adds the tiles of columns [c0, c1) and rows [r0, r1).
  void Add(int c0, int r0, int c1, int r1) {
    for (int row = r0; row < r1; ++row)
      for (int column = c0; column < c1;) {
        const int bit = column % 64;
        const int n = std::min(64 - bit, c1 - column);
        const uint64_t ones = n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1) << bit;
        bits_[static_cast<size_t>(row) * words_ + column / 64] |= ones;
        column += n;
      }
  }
  void Set(int column, int row) {
    bits_[static_cast<size_t>(row) * words_ + column / 64] |= uint64_t{1} << (column % 64);
  }
  // True when every tile of columns [c0, c1) and rows [r0, r1) is set.
  bool All(int c0, int r0, int c1, int r1) const {
    for (int row = r0; row < r1; ++row)
      for (int column = c0; column < c1;) {
        const int bit = column % 64;
        const int n = std::min(64 - bit, c1 - column);
        const uint64_t ones = n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1) << bit;
        if ((bits_[static_cast<size_t>(row) * words_ + column / 64] & ones) != ones) return false;
        column += n;
      }
    return true;
  }
  // Adds every tile whose value in a differs from its value in b; both hold
  // one value per tile, row by row.
  void AddDiffering(const uint64_t* a, const uint64_t* b);
  // Sets the tiles between two runs of a row that are at most `most` tiles apart.
  void FillGaps(int most) {
    for (int row = 0; row < rows_; ++row) {
      int lastEnd = -1;
      ForEachRunIn(row, 0, columns_, [&](int first, int end) {
        if (lastEnd >= 0 && first - lastEnd <= most) Add(lastEnd, row, first, row + 1);
        lastEnd = end;
      });
    }
  }
  TTileMask& operator|=(const TTileMask& other) {
    for (size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
    return *this;
  }
  // Calls visit(row, firstColumn, endColumn) for every run of adjacent tiles
  // in a row, rows top to bottom, runs left to right.
  template <typename Visitor>
  void ForEachRun(Visitor&& visit) const {
    for (int row = 0; row < rows_; ++row) {
      int column = 0;
      while (column < columns_) {
        column = NextSet(row, column);
        if (column >= columns_) break;
        const int end = NextClear(row, column);
        visit(row, column, end);
        column = end;
      }
    }
  }
  // Calls visit(firstColumn, endColumn) for every run of adjacent tiles of
  // the row that lies in columns [c0, c1), cut at c0 and c1.
  template <typename Visitor>
  void ForEachRunIn(int row, int c0, int c1, Visitor&& visit) const {
    int column = c0;
    while (column < c1) {
      column = NextSet(row, column);
      if (column >= c1) break;
      const int end = std::min(NextClear(row, column), c1);
      visit(column, end);
      column = end;
    }
  }

 private:
  // The first column from `from` on whose tile is set (or clear); columns_ when none.
  int NextSet(int row, int from) const { return Next(row, from, 0); }
  int NextClear(int row, int from) const { return Next(row, from, ~uint64_t{0}); }
  int Next(int row, int from, uint64_t flip) const {
    for (int word = from / 64; word < words_; ++word) {
      uint64_t bits = bits_[static_cast<size_t>(row) * words_ + word] ^ flip;
      if (word == from / 64) bits &= ~uint64_t{0} << (from % 64);
      if (bits) return std::min(columns_, word * 64 + std::countr_zero(bits));
    }
    return columns_;
  }

  int columns_;
  int rows_;
  int words_;
  std::vector<uint64_t> bits_;
};

class TPictureItem;

class TSurface {
 public:
  TSurface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  const uint16_t* Row(int y) const {
    Settle();
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const std::vector<uint16_t>& Pixels() const {
    Settle();
    return pixels_;
  }
  void Fill(uint16_t colour);

  // For writing pixels by hand: whoever writes through it marks what it
  // wrote with Touch. The next frame is then drawn in full.
  uint16_t* WritableRow(int y) {
    Settle();
    known_ = false;
    keyed_ = false;
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  // Marks pixels as written; the rectangle is clipped to the surface.
  void Touch(TRect r);

  // Tiles written since the last ClearChanges (all of them at first).
  const TTileMask& Changes() const {
    Settle();
    return changed_;
  }
  // True when every tile in Changes() was reported because the drawings
  // over it differ from those its pixels held (a kept frame): such a tile
  // almost always holds other pixels, so a reader need not compare them.
  // False after pixels were written any other way.
  bool ChangesKeyed() const {
    Settle();
    return keyed_;
  }
  void ClearChanges() {
    changed_.Clear();
    keyed_ = true;
  }

 private:
  friend class TPictureItem;
  // One picture drawn: its pattern at (X, Y), writing at most inside Box
  // (clipped to the surface, not empty). Equal keys mean equal drawings.
  struct TDrawOp {
    const TPictureItem* Picture;
    int X;
    int Y;
    int Pattern;
    TRect Box;
    uint64_t Key;
  };
  // Called by TPictureItem::Draw. `covers`: the drawing is opaque and
  // covers the whole surface, so that nothing drawn before it shows.
  void Record(const TDrawOp& op, bool covers);
  uint16_t* PixelRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  void Settle() const {
    if (open_) Replay();
  }
  void Replay() const;
  // Calls visit(row, c0, c1) for each row of tiles under the drawing with
  // the columns [c0, c1) where it draws pixels: the tiles whose pixels
  // depend on it, and so whose keys take its key.
  template <typename Visitor>
  static void ForEachKeyedRun(const TDrawOp& op, Visitor&& visit);
  // Chains the drawing's key into the keys (one per tile, `columns` a row)
  // of the tiles it belongs to.
  static void ChainInto(std::vector<uint64_t>& keys, int columns, const TDrawOp& op);
  // Calls paint(clip) for the pieces of the drawing's box in the tiles to redraw.
  template <typename Painter>
  void ForEachRedrawn(const TDrawOp& op, Painter&& paint) const;

  int width_;
  int height_;
  // The drawings of a frame that began with a covering picture are only
  // kept until someone reads the surface; the pixels are made then, and
  // only in the tiles whose drawings differ from those the pixels hold.
  // A frame nobody reads is never drawn. Hence the mutable members: the
  // readers are const.
  mutable std::vector<uint16_t> pixels_;
  mutable TTileMask changed_;
  mutable std::vector<TDrawOp> ops_;  // the open frame's drawings, in order
  mutable bool open_ = false;
  // One key per tile for the drawings its pixels hold, chained in order;
  // meaningless while !known_ (pixels written by hand, or a new surface).
  mutable std::vector<uint64_t> keys_;
  mutable std::vector<uint64_t> nextKeys_;
  mutable TTileMask redraw_;
  mutable std::vector<TRect> runs_;     // of one row of a drawing, while redrawing
  mutable std::vector<uint8_t> whole_;  // per drawing: redrawn whole, while redrawing
  // The keys of the last replayed frame's drawings (a set, see Holds in
  // the .cpp), and of the frame being replayed.
  mutable std::vector<uint64_t> held_;
  mutable std::vector<uint64_t> nextHeld_;
  mutable bool known_ = false;
  mutable bool keyed_ = false;  // see ChangesKeyed
};

}  // namespace felohop
