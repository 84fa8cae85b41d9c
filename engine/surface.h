// The back surface every frame is drawn on: 16-bit RGB565, like the display
// mode the game was made for. Plain memory; the platform layer presents it.
#pragma once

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

class TSurface {
 public:
  TSurface(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  uint16_t* Row(int y) { return pixels_.data() + y * width_; }
  const uint16_t* Row(int y) const { return pixels_.data() + y * width_; }
  const std::vector<uint16_t>& Pixels() const { return pixels_; }
  void Fill(uint16_t colour) { pixels_.assign(pixels_.size(), colour); }

 private:
  int width_;
  int height_;
  std::vector<uint16_t> pixels_;
};

}  // namespace felohop
