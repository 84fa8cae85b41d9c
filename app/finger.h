// A finger on the field as the player's mouse: the first finger put down
// steers while it stays down (its motion moves the pointer as a relative
// mouse does, so it may be dragged anywhere on the field, wherever the
// carriers stand), other fingers are ignored, and the steering finger lifted
// after moving less than kTapTravel is a tap, which is the click.
#pragma once

#include <cmath>
#include <cstdint>

namespace felohop {

class TFinger {
 public:
  // Display pixels (640 x 480): a finger that moved further was a drag.
  static constexpr double kTapTravel = 12;

  // A finger went down; it steers when no other does.
  void Down(int64_t id) {
    if (steering_) return;
    steering_ = true;
    id_ = id;
    travel_ = 0;
  }
  // A finger moved by (dx, dy) display pixels; true when it is the one that steers.
  bool Moved(int64_t id, double dx, double dy) {
    if (!steering_ || id != id_) return false;
    travel_ += std::hypot(dx, dy);
    return true;
  }
  // A finger was lifted; true when it was the steering one's tap.
  bool Up(int64_t id) {
    if (!steering_ || id != id_) return false;
    steering_ = false;
    return travel_ < kTapTravel;
  }

 private:
  bool steering_ = false;
  int64_t id_ = 0;
  double travel_ = 0;  // display pixels moved since it went down
};

}  // namespace felohop
