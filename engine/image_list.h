// Named picture and sound lists. A picture is a 24-bit sheet cut into equal
// patterns row by row; a transparent one leaves out its pure green pixels.
// Sounds are plain PCM that the platform's sound device plays.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface.h"

namespace felohop {

// Raised for a name that a list does not hold.
class TListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPictureItem {
 public:
  // rgb holds sheetWidth * sheetHeight pixels of 3 bytes (red, green, blue),
  // top row first. patternWidth and patternHeight 0 mean one whole-sheet pattern.
  TPictureItem(const std::string& name, int sheetWidth, int sheetHeight, int patternWidth,
               int patternHeight, bool transparent, const std::vector<uint8_t>& rgb);
  // The same from rows `pitch` bytes apart, as a decoded picture file holds them.
  TPictureItem(std::string name, int sheetWidth, int sheetHeight, int patternWidth,
               int patternHeight, bool transparent, const uint8_t* rgb, size_t pitch);

  const std::string& Name() const { return name_; }
  int SheetWidth() const { return sheetWidth_; }
  int SheetHeight() const { return sheetHeight_; }
  // As declared: 0 when the whole sheet is one pattern.
  int PatternWidth() const { return patternWidth_; }
  int PatternHeight() const { return patternHeight_; }
  // The size of one pattern (the sheet's when the pattern size is 0).
  int Width() const { return patternWidth_ ? patternWidth_ : sheetWidth_; }
  int Height() const { return patternHeight_ ? patternHeight_ : sheetHeight_; }
  int PatternTotal() const { return patternTotal_; }
  bool Transparent() const { return transparent_; }

  // Draws one pattern with its top-left corner at (x, y), clipped to the
  // surface. An index outside 0 .. PatternTotal() - 1 draws nothing. The
  // surface may only make the pixels when it is read: the picture must
  // live until then.
  void Draw(TSurface& surface, int x, int y, int pattern) const;

 private:
  // A run of drawn pixels in one row of a pattern.
  struct TSpan {
    uint16_t X;       // from the pattern's left edge
    uint16_t Length;  // pixels
    uint32_t Offset;  // of its first pixel in spanPixels_
  };
  friend class TSurface;
  void MakeSpans(const std::vector<uint16_t>& sheet, const std::vector<uint8_t>& drawn);
  // The surface's key for this pattern drawn at (x, y).
  uint64_t DrawingKey(int x, int y, int pattern) const;
  // A transparent pattern's drawn columns [First, End) in each band of
  // rows that one row of surface tiles holds, when drawn at a y whose
  // remainder by the tile size is `phase`: band b holds the pattern's rows
  // [b * kTile - phase, (b + 1) * kTile - phase). First == End when the
  // band draws nothing.
  struct TRowExtent {
    uint16_t First;
    uint16_t End;
  };
  const TRowExtent* BandExtents(int pattern, int phase) const {
    return bandExtents_.data() +
           (static_cast<size_t>(pattern) * TTileMask::kTile + phase) * bandsPerPhase_;
  }
  // Writes the pixels of the pattern drawn at (x, y) that lie in clip, a
  // rectangle inside both the surface and the pattern.
  void Paint(TSurface& surface, int x, int y, int pattern, const TRect& clip) const;

  std::string name_;
  int sheetWidth_;
  int sheetHeight_;
  int patternWidth_;
  int patternHeight_;
  int columns_;
  int patternTotal_;
  bool transparent_;
  uint64_t serial_;  // one per picture made in this run, never reused
  // An opaque picture keeps its sheet in RGB565. A transparent one keeps
  // only the pixels it draws, as runs: row r of pattern p has the spans
  // spans_[rowSpans_[p * Height() + r] .. rowSpans_[p * Height() + r + 1]).
  std::vector<uint16_t> pixels_;
  std::vector<uint32_t> rowSpans_;
  std::vector<TSpan> spans_;
  std::vector<uint16_t> spanPixels_;
  // Per pattern, the smallest rectangle holding its drawn pixels (pattern
  // coordinates; empty when it draws nothing), and its band extents (see
  // BandExtents). A drawing covers only these, so that the surface neither
  // redraws nor reports the tiles where a sprite is all transparent.
  std::vector<TRect> drawnBounds_;
  std::vector<TRowExtent> bandExtents_;
  int bandsPerPhase_ = 0;
};

struct TWaveItem {
  std::string Name;
  int Channels = 1;
  int Rate = 22050;
  int Bits = 16;
  // The samples: interleaved PCM in memory, or, when File is set, left in
  // that WAV file (a UTF-8 name), FileFrames long, for the device to read.
  std::vector<uint8_t> Data;
  std::string File;
  long FileFrames = 0;

  long Frames() const {
    return File.empty() ? static_cast<long>(Data.size() / (Channels * (Bits / 8))) : FileFrames;
  }
  double Seconds() const { return static_cast<double>(Frames()) / Rate; }
};

template <typename Item>
class TNamedList {
 public:
  explicit TNamedList(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const Item& operator[](int index) const { return *items_.at(index); }
  void Add(std::unique_ptr<Item> item) { items_.push_back(std::move(item)); }

  // The item with that name; raises TListError naming the list when missing.
  const Item& Find(std::string_view name) const {
    for (const auto& item : items_)
      if (NameOf(*item) == name) return *item;
    throw TListError(name_ + ": no item named \"" + std::string(name) + "\"");
  }

 private:
  static const std::string& NameOf(const TPictureItem& p) { return p.Name(); }
  static const std::string& NameOf(const TWaveItem& w) { return w.Name; }

  std::string name_;
  std::vector<std::unique_ptr<Item>> items_;
};

using TDXImageList = TNamedList<TPictureItem>;
using TDXWaveList = TNamedList<TWaveItem>;

}  // namespace felohop
