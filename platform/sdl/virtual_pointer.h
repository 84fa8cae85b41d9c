// The pointer as the game sees it, in display coordinates (640 x 480). In
// relative mouse mode it is moved by the mouse's motion, scaled from window
// pixels down to display pixels; fractions are kept, so slow movement on a
// large screen still adds up. The game can place it anywhere.
#pragma once

#include <algorithm>

namespace felohop {

class TVirtualPointer {
 public:
  // Moves by (dx, dy) window pixels on a display drawn `scale` times its size.
  void Move(double dx, double dy, double scale) {
    if (scale <= 0) scale = 1;
    Place(x_ + dx / scale, y_ + dy / scale);
  }
  // Puts the pointer at a display point, kept on the display.
  void Place(double x, double y) {
    x_ = std::clamp(x, 0.0, kWidth - 1.0);
    y_ = std::clamp(y, 0.0, kHeight - 1.0);
  }
  // Whole display pixels; the tiny allowance keeps sums of scaled steps
  // that should land on a whole number (nine 1/2.25 steps) from falling
  // just short of it.
  int X() const { return static_cast<int>(x_ + kAllowance); }
  int Y() const { return static_cast<int>(y_ + kAllowance); }

 private:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr double kAllowance = 1e-9;
  double x_ = 320;
  double y_ = 240;
};

}  // namespace felohop
