#include "installer/clip/rle8.h"

#include <algorithm>
#include <cstddef>

namespace felohop::installer::clip {
namespace {

constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;
// An absolute (literal) run needs at least 3 pixels: counts 0 to 2 after an
// escape byte mean end of line, end of bitmap and delta.
constexpr int kMinLiteral = 3;
constexpr int kMaxCount = 255;

// Length of the run of equal pixels starting at row[x], at most kMaxCount.
int RunLength(std::span<const std::uint8_t> row, int x) {
  int n = 1;
  while (x + n < static_cast<int>(row.size()) && n < kMaxCount && row[x + n] == row[x]) ++n;
  return n;
}

void EncodeRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out) {
  const int width = static_cast<int>(row.size());
  int x = 0;
  while (x < width) {
    const int run = RunLength(row, x);
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    // Gather single pixels until a run of two or more starts (a pair costs
    // the same coded as a run as inside a literal, and breaking there keeps
    // longer runs whole).
    int end = x + 1;
    while (end < width && end - x < kMaxCount && RunLength(row, end) < 2) ++end;
    const int count = end - x;
    if (count < kMinLiteral) {
      for (int i = x; i < end; ++i) {
        out.push_back(1);
        out.push_back(row[i]);
      }
    } else {
      out.push_back(kEscape);
      out.push_back(static_cast<std::uint8_t>(count));
      out.insert(out.end(), row.begin() + x, row.begin() + end);
      if (count % 2 != 0) out.push_back(0);  // literals keep the stream 16-bit aligned
    }
    x = end;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height) {
  std::vector<std::uint8_t> out;
  for (int y = height - 1; y >= 0; --y) {
    EncodeRow(pixels.subspan(static_cast<std::size_t>(y) * width, width), out);
    out.push_back(kEscape);
    out.push_back(y == 0 ? kEndOfBitmap : kEndOfLine);
  }
  if (height <= 0) {
    out.push_back(kEscape);
    out.push_back(kEndOfBitmap);
  }
  return out;
}

bool DecodeRle8(std::span<const std::uint8_t> data, int width, int height,
                std::span<std::uint8_t> pixels) {
  if (width <= 0 || height <= 0) return false;
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  // x and line count from the bottom-left corner; line == height means the
  // cursor has left the bitmap, where any further pixel is an error.
  int x = 0;
  int line = 0;
  std::size_t pos = 0;
  auto put = [&](std::uint8_t value) {
    pixels[static_cast<std::size_t>(height - 1 - line) * width + x] = value;
    ++x;
  };
  while (pos + 2 <= data.size()) {
    const int count = data[pos];
    const std::uint8_t second = data[pos + 1];
    pos += 2;
    if (count > 0) {
      if (line >= height || x + count > width) return false;
      for (int i = 0; i < count; ++i) put(second);
      continue;
    }
    switch (second) {
      case kEndOfLine:
        x = 0;
        ++line;
        if (line > height) return false;
        break;
      case kEndOfBitmap:
        return true;
      case kDelta: {
        if (pos + 2 > data.size()) return false;
        x += data[pos];
        line += data[pos + 1];
        pos += 2;
        if (x > width || line > height) return false;
        break;
      }
      default: {
        const int n = second;
        const std::size_t padded = static_cast<std::size_t>(n) + (n & 1);
        if (pos + padded > data.size()) return false;
        if (line >= height || x + n > width) return false;
        for (int i = 0; i < n; ++i) put(data[pos + i]);
        pos += padded;
        break;
      }
    }
  }
  return false;  // the stream ended without end-of-bitmap
}

}  // namespace felohop::installer::clip
