#include "game/input.h"

namespace felohop {

void TDXInput::DeviceButton(TInputDevice device, bool down) {
  const int d = static_cast<int>(device);
  if (down) {
    if (!held_[d]) pressedSince_[d] = true;
  } else if (held_[d]) {
    releasedSince_[d] = true;
  }
  held_[d] = down;
}

void TDXInput::Update() {
  for (int d = 0; d < kDevices; ++d) {
    // A tap seen at the previous update set the button; its release lands now.
    if (releasePending_[d]) {
      states_[kButton1] = false;
      releasePending_[d] = false;
    }
    if (pressedSince_[d]) {
      states_[kButton1] = true;
      // Pressed and let go again before this update: keep the press for one tick.
      if (!held_[d]) releasePending_[d] = true;
    } else if (releasedSince_[d]) {
      states_[kButton1] = false;
    }
    pressedSince_[d] = false;
    releasedSince_[d] = false;
  }
}

void TDXInput::ClearButtons() {
  for (int i = kButton1; i < kButton1 + 32; ++i) states_[i] = false;
}

}  // namespace felohop
