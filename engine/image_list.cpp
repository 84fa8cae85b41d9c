#include "engine/image_list.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace felohop {

namespace {

const uint8_t* SheetData(const std::vector<uint8_t>& rgb, int width, int height,
                         const std::string& name) {
  if (rgb.size() != static_cast<size_t>(width) * height * 3)
    throw TListError(name + ": sheet data does not match its size");
  return rgb.data();
}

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
  columns_ = patternWidth_ ? sheetWidth_ / patternWidth_ : 1;
  const int rows = patternHeight_ ? sheetHeight_ / patternHeight_ : 1;
  patternTotal_ = columns_ * rows;
  const size_t count = static_cast<size_t>(sheetWidth) * sheetHeight;
  std::vector<uint16_t> sheet(count);
  // The key is decided on the full 24-bit colour: only pure green is left
  // out, not the neighbours that fold onto it in 16 bits.
  std::vector<uint8_t> drawn(transparent_ ? count : 0);
  for (int y = 0; y < sheetHeight; ++y) {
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

void TPictureItem::MakeSpans(const std::vector<uint16_t>& sheet,
                             const std::vector<uint8_t>& drawn) {
  const int w = Width(), h = Height();
  rowSpans_.reserve(static_cast<size_t>(patternTotal_) * h + 1);
  for (int pattern = 0; pattern < patternTotal_; ++pattern) {
    const int sx = (pattern % columns_) * w;
    const int sy = (pattern / columns_) * h;
    for (int py = 0; py < h; ++py) {
      rowSpans_.push_back(static_cast<uint32_t>(spans_.size()));
      const size_t row = static_cast<size_t>(sy + py) * sheetWidth_ + sx;
      for (int px = 0; px < w;) {
        if (!drawn[row + px]) {
          ++px;
          continue;
        }
        int end = px + 1;
        while (end < w && drawn[row + end]) ++end;
        spans_.push_back({static_cast<uint16_t>(px), static_cast<uint16_t>(end - px),
                          static_cast<uint32_t>(spanPixels_.size())});
        spanPixels_.insert(spanPixels_.end(), sheet.begin() + static_cast<ptrdiff_t>(row + px),
                           sheet.begin() + static_cast<ptrdiff_t>(row + end));
        px = end;
      }
    }
  }
  rowSpans_.push_back(static_cast<uint32_t>(spans_.size()));
  spans_.shrink_to_fit();
  spanPixels_.shrink_to_fit();
}

void TPictureItem::Draw(TSurface& surface, int x, int y, int pattern) const {
  if (pattern < 0 || pattern >= patternTotal_) return;
  if (!transparent_) {
    DrawOpaque(surface, x, y, pattern);
    return;
  }
  const int w = Width(), h = Height();
  // Clip the pattern's rectangle to the surface.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(w, surface.Width() - x), y1 = std::min(h, surface.Height() - y);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t firstRow = static_cast<size_t>(pattern) * h;
  for (int py = y0; py < y1; ++py) {
    uint16_t* dest = surface.WritableRow(y + py) + x;
    const TSpan* span = spans_.data() + rowSpans_[firstRow + py];
    const TSpan* end = spans_.data() + rowSpans_[firstRow + py + 1];
    for (; span != end; ++span) {
      const int a = std::max<int>(span->X, x0);
      const int b = std::min<int>(span->X + span->Length, x1);
      if (a < b)
        std::memcpy(dest + a, spanPixels_.data() + span->Offset + (a - span->X),
                    static_cast<size_t>(b - a) * sizeof(uint16_t));
    }
  }
  surface.Touch({x + x0, y + y0, x + x1, y + y1});
}

void TPictureItem::DrawOpaque(TSurface& surface, int x, int y, int pattern) const {
  const int w = Width(), h = Height();
  const int sx = (pattern % columns_) * w;
  const int sy = (pattern / columns_) * h;
  auto copy = [&](int left, int top, int right, int bottom) {
    for (int py = top; py < bottom; ++py) {
      const uint16_t* src = pixels_.data() + static_cast<size_t>(sy + py) * sheetWidth_ + sx;
      std::copy(src + left, src + right, surface.WritableRow(y + py) + x + left);
    }
  };
  if (x == 0 && y == 0 && w == surface.Width() && h == surface.Height()) {
    // A picture covering the whole surface (the background each frame begins
    // with). Drawn over itself, only what was drawn on it since goes back.
    const uint64_t key = BackdropKey(pattern);
    if (surface.Backdrop() == key) {
      constexpr int kTile = TTileMask::kTile;
      surface.Overdrawn().ForEachRun([&](int row, int first, int end) {
        copy(first * kTile, row * kTile, std::min(end * kTile, w), std::min((row + 1) * kTile, h));
      });
      surface.BackdropRestored();
    } else {
      copy(0, 0, w, h);
      surface.SetBackdrop(key);
    }
    return;
  }
  // Clip the pattern's rectangle to the surface.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(w, surface.Width() - x), y1 = std::min(h, surface.Height() - y);
  if (x0 >= x1 || y0 >= y1) return;
  copy(x0, y0, x1, y1);
  surface.Touch({x + x0, y + y0, x + x1, y + y1});
}

}  // namespace felohop
