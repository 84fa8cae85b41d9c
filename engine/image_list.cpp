/*
 * Turns 24-bit sheets into RGB565 pictures and draws their patterns in two stages. Construction
 * converts the sheet and, for a transparent picture, reduces it to runs of drawn pixels with
 * precomputed bounds. Drawing then only clips the pattern and records it on the surface with a
 * key; the pixels are written by a separate paint step, which relies on the clip computed earlier.
 */
#include "engine/image_list.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace felohop {

namespace {

const uint8_t* SheetData(const std::vector<uint8_t>& rgb, int width, int height,
                         const std::string& name) {
  // Runs while the delegating constructor's arguments are evaluated, so a wrong size throws before
  // any pixel is read.
  if (rgb.size() != static_cast<size_t>(width) * height * 3)
    throw TListError(name + ": sheet data does not match its size");
  return rgb.data();
}

// Copies n pixels; the runs of a sprite are short, and a call to memcpy
// for each costs more than the copy. Overlapping unaligned moves instead,
// every load before the stores.
inline void CopyRun(uint16_t* dest, const uint16_t* src, size_t n) {
  // Sixteen bytes, that is eight pixels.
  struct T16 {
    uint64_t a, b;
  };
  auto load = [&](size_t at, auto& chunk) { std::memcpy(&chunk, src + at, sizeof chunk); };
  auto store = [&](size_t at, const auto& chunk) { std::memcpy(dest + at, &chunk, sizeof chunk); };
  if (n > 32) {
    std::memcpy(dest, src, n * sizeof(uint16_t));
  } else if (n > 16) {
    // For n = 20 the chunks start at 0, 8, 4 and 12; the last two overlap the first two and end
    // exactly at pixel 20, so nothing past the run is touched.
    T16 a, b, c, d;
    load(0, a), load(8, b), load(n - 16, c), load(n - 8, d);
    store(0, a), store(8, b), store(n - 16, c), store(n - 8, d);
  } else if (n >= 8) {
    T16 a, b;
    load(0, a), load(n - 8, b);
    store(0, a), store(n - 8, b);
  } else if (n >= 4) {
    uint64_t a, b;
    load(0, a), load(n - 4, b);
    store(0, a), store(n - 4, b);
  } else if (n >= 2) {
    uint32_t a, b;
    load(0, a), load(n - 2, b);
    store(0, a), store(n - 2, b);
  } else if (n == 1) {
    dest[0] = src[0];
  }
}

// Atomic, so pictures made on different threads still get distinct numbers; the first is 1.
uint64_t NextPictureSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

}  // namespace

TPictureItem::TPictureItem(const std::string& name, int sheetWidth, int sheetHeight,
                           int patternWidth, int patternHeight, bool transparent,
                           const std::vector<uint8_t>& rgb)
    : TPictureItem(name, sheetWidth, sheetHeight, patternWidth, patternHeight, transparent,
                   SheetData(rgb, sheetWidth, sheetHeight, name),
                   static_cast<size_t>(sheetWidth) * 3) {}

TPictureItem::TPictureItem(std::string name, int sheetWidth, int sheetHeight, int patternWidth,
                           int patternHeight, bool transparent, const uint8_t* rgb, size_t pitch)
    : name_(std::move(name)),
      sheetWidth_(sheetWidth),
      sheetHeight_(sheetHeight),
      patternWidth_(patternWidth),
      patternHeight_(patternHeight),
      transparent_(transparent),
      serial_(NextPictureSerial()) {
  // Integer division: a remainder at the sheet's right or bottom edge belongs to no pattern.
  columns_ = patternWidth_ ? sheetWidth_ / patternWidth_ : 1;
  const int rows = patternHeight_ ? sheetHeight_ / patternHeight_ : 1;
  patternTotal_ = columns_ * rows;
  const size_t count = static_cast<size_t>(sheetWidth) * sheetHeight;
  std::vector<uint16_t> sheet(count);
  // The key is decided on the full 24-bit colour: only pure green is left
  // out, not the neighbours that fold onto it in 16 bits.
  std::vector<uint8_t> drawn(transparent_ ? count : 0);
  for (int y = 0; y < sheetHeight; ++y) {
    // Source rows may be padded to `pitch` bytes, while the converted sheet is packed at
    // sheetWidth pixels a row.
    const uint8_t* p = rgb + static_cast<size_t>(y) * pitch;
    const size_t row = static_cast<size_t>(y) * sheetWidth;
    for (int x = 0; x < sheetWidth; ++x, p += 3) {
      sheet[row + x] = Rgb565(p[0], p[1], p[2]);
      if (transparent_) drawn[row + x] = !(p[0] == 0 && p[1] == 255 && p[2] == 0);
    }
  }
  if (transparent_)
    MakeSpans(sheet, drawn);
  else
    pixels_ = std::move(sheet);
}

// Works in two passes: the first cuts each pattern row into runs, the second derives bounds and
// band extents from those runs.
void TPictureItem::MakeSpans(const std::vector<uint16_t>& sheet,
                             const std::vector<uint8_t>& drawn) {
  const int w = Width(), h = Height();
  rowSpans_.reserve(static_cast<size_t>(patternTotal_) * h + 1);
  for (int pattern = 0; pattern < patternTotal_; ++pattern) {
    const int sx = (pattern % columns_) * w;
    const int sy = (pattern / columns_) * h;
    for (int py = 0; py < h; ++py) {
      // Pushed for empty rows too, so such a row has equal start and end indices and the index
      // stays pattern * h + py.
      rowSpans_.push_back(static_cast<uint32_t>(spans_.size()));
      const size_t row = static_cast<size_t>(sy + py) * sheetWidth_ + sx;
      for (int px = 0; px < w;) {
        if (!drawn[row + px]) {
          ++px;
          continue;
        }
        int end = px + 1;
        while (end < w && drawn[row + end]) ++end;
        // The offset is taken before the pixels are appended, so it names the run's first pixel.
        spans_.push_back({static_cast<uint16_t>(px), static_cast<uint16_t>(end - px),
                          static_cast<uint32_t>(spanPixels_.size())});
        spanPixels_.insert(spanPixels_.end(), sheet.begin() + static_cast<ptrdiff_t>(row + px),
                           sheet.begin() + static_cast<ptrdiff_t>(row + end));
        px = end;
      }
    }
  }
  // Closing entry, so that the last row can also read its end from the next index.
  rowSpans_.push_back(static_cast<uint32_t>(spans_.size()));
  constexpr int kTile = TTileMask::kTile;
  // The extra band is for patterns that start partway down a tile. With 16-row tiles, h = 50 gives
  // 4 + 1 = 5 bands, and at phase 15 row 49 falls in band (49 + 15) / 16 = 4, the last.
  bandsPerPhase_ = (h + kTile - 1) / kTile + 1;
  bandExtents_.assign(static_cast<size_t>(patternTotal_) * kTile * bandsPerPhase_, {0, 0});
  drawnBounds_.reserve(static_cast<size_t>(patternTotal_));
  for (int pattern = 0; pattern < patternTotal_; ++pattern) {
    // Starts inside out, so the first drawn row sets every edge and a pattern without one is
    // recognisable below.
    TRect bounds{w, h, 0, 0};
    for (int py = 0; py < h; ++py) {
      const size_t row = static_cast<size_t>(pattern) * h + py;
      const uint32_t first = rowSpans_[row], end = rowSpans_[row + 1];
      if (first == end) continue;
      // Runs are stored left to right, so the first and last give the row's extent; gaps between
      // them count as covered.
      const uint16_t left = spans_[first].X;
      const auto right = static_cast<uint16_t>(spans_[end - 1].X + spans_[end - 1].Length);
      bounds.Left = std::min<int>(bounds.Left, left);
      bounds.Right = std::max<int>(bounds.Right, right);
      bounds.Top = std::min(bounds.Top, py);
      bounds.Bottom = py + 1;
      for (int phase = 0; phase < kTile; ++phase) {
        TRowExtent& band =
            bandExtents_[(static_cast<size_t>(pattern) * kTile + phase) * bandsPerPhase_ +
                         (py + phase) / kTile];
        // An empty band is {0, 0}; taking the minimum with it would pin First to 0, so the first
        // row replaces it.
        if (band.First == band.End) {
          band = {left, right};
        } else {
          band.First = std::min(band.First, left);
          band.End = std::max(band.End, right);
        }
      }
    }
    if (bounds.Left >= bounds.Right) bounds = {};
    drawnBounds_.push_back(bounds);
  }
  spans_.shrink_to_fit();
  spanPixels_.shrink_to_fit();
}

void TPictureItem::Draw(TSurface& surface, int x, int y, int pattern) const {
  if (pattern < 0 || pattern >= patternTotal_) return;
  const TRect drawn =
      transparent_ ? drawnBounds_[static_cast<size_t>(pattern)] : TRect{0, 0, Width(), Height()};
  // A pattern at x = -10 with drawn columns 4 to 36 gives a box from 0 to 26. An empty pattern's
  // bounds are zero, so its box fails the test below.
  const TRect box{std::max(x + drawn.Left, 0), std::max(y + drawn.Top, 0),
                  std::min(x + drawn.Right, surface.Width()),
                  std::min(y + drawn.Bottom, surface.Height())};
  if (box.Left >= box.Right || box.Top >= box.Bottom) return;
  // Only an opaque pattern can qualify, since a transparent one may leave gaps anywhere in its
  // box.
  const bool covers = !transparent_ && box.Left == 0 && box.Top == 0 &&
                      box.Right == surface.Width() && box.Bottom == surface.Height();
  surface.Record({this, x, y, pattern, box, DrawingKey(x, y, pattern)}, covers);
}

// Equal picture, pattern and position give equal keys. The mixing step is reversible, so one
// pattern at two different positions never shares a key.
uint64_t TPictureItem::DrawingKey(int x, int y, int pattern) const {
  auto mix = [](uint64_t v) {
    v ^= v >> 30;
    v *= 0xBF58476D1CE4E5B9u;
    v ^= v >> 27;
    v *= 0x94D049BB133111EBu;
    return v ^ (v >> 31);
  };
  // The casts to 32 bits first keep a negative y from spreading its sign into the half that holds
  // x.
  const uint64_t place =
      static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
  return mix(mix(serial_ << 20 ^ static_cast<uint64_t>(pattern)) ^ place);
}

// Does no bounds checks of its own: the pattern index must be valid and the clip must lie within
// surface and pattern.
void TPictureItem::Paint(TSurface& surface, int x, int y, int pattern, const TRect& clip) const {
  // The clip in the pattern's own coordinates.
  const int x0 = clip.Left - x, y0 = clip.Top - y, x1 = clip.Right - x, y1 = clip.Bottom - y;
  if (!transparent_) {
    const int sx = (pattern % columns_) * Width();
    const int sy = (pattern / columns_) * Height();
    for (int py = y0; py < y1; ++py) {
      const uint16_t* src = pixels_.data() + static_cast<size_t>(sy + py) * sheetWidth_ + sx;
      CopyRun(surface.PixelRow(y + py) + x + x0, src + x0, static_cast<size_t>(x1 - x0));
    }
    return;
  }
  // Runs are indexed by pattern and row, not by place on the sheet.
  const size_t firstRow = static_cast<size_t>(pattern) * Height();
  for (int py = y0; py < y1; ++py) {
    uint16_t* dest = surface.PixelRow(y + py) + x;
    const TSpan* span = spans_.data() + rowSpans_[firstRow + py];
    const TSpan* end = spans_.data() + rowSpans_[firstRow + py + 1];
    for (; span != end; ++span) {
      // Trims the run to the clip: a run at X = 10 of length 20 with x0 = 15 is copied from column
      // 15, skipping its first 5 stored pixels. Runs wholly outside give a >= b.
      const int a = std::max<int>(span->X, x0);
      const int b = std::min<int>(span->X + span->Length, x1);
      if (a < b)
        CopyRun(dest + a, spanPixels_.data() + span->Offset + (a - span->X),
                static_cast<size_t>(b - a));
    }
  }
}

}  // namespace felohop
