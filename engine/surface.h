// The back surface every frame is drawn on: 16-bit RGB565, like the display
// mode the game was made for. Plain memory; the platform layer presents it.
//
// The surface remembers which 8 x 8 tiles were written, for two readers:
// the display presents only the tiles written since it last looked, and a
// whole-surface picture drawn again over itself (the background every frame
// begins with) only restores the tiles drawn over it since. Whoever writes
// pixels therefore marks them with Touch; TPictureItem::Draw does.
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

class TSurface {
 public:
  TSurface(int width, int height)
      : width_(width),
        height_(height),
        pixels_(static_cast<size_t>(width) * height),
        overdrawn_(width, height),
        changed_(width, height) {
    changed_.AddAll();
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  const uint16_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<uint16_t>& Pixels() const { return pixels_; }
  void Fill(uint16_t colour) {
    pixels_.assign(pixels_.size(), colour);
    backdrop_ = 0;
    overdrawn_.Clear();
    changed_.AddAll();
  }

  // For writing: whoever writes through it marks what it wrote with Touch.
  uint16_t* WritableRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  // Marks pixels as written; the rectangle is clipped to the surface.
  void Touch(TRect r) {
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, width_);
    r.Bottom = std::min(r.Bottom, height_);
    overdrawn_.AddPixels(r);
    changed_.AddPixels(r);
  }

  // The whole-surface picture the surface holds beneath what was drawn over
  // it since (the tiles of Overdrawn()); 0 when there is none. The key is
  // the drawer's own: equal keys mean equal pixels.
  uint64_t Backdrop() const { return backdrop_; }
  const TTileMask& Overdrawn() const { return overdrawn_; }
  // The picture of that key now covers the whole surface.
  void SetBackdrop(uint64_t key) {
    backdrop_ = key;
    overdrawn_.Clear();
    changed_.AddAll();
  }
  // The overdrawn tiles hold the backdrop's pixels again.
  void BackdropRestored() {
    changed_ |= overdrawn_;
    overdrawn_.Clear();
  }

  // Tiles written since the last ClearChanges (all of them at first).
  const TTileMask& Changes() const { return changed_; }
  void ClearChanges() { changed_.Clear(); }

 private:
  int width_;
  int height_;
  std::vector<uint16_t> pixels_;
  uint64_t backdrop_ = 0;
  TTileMask overdrawn_;
  TTileMask changed_;
};

}  // namespace felohop
