// A simple player for unattended runs: it clicks to start a game and steers
// the trampoline under the falling cat through the same mouse-move path a
// person uses.
#pragma once

namespace felohop {

class TMainForm;

class TAutoPlayer {
 public:
  struct TAction {
    bool Move = false;  // deliver a mouse move to (X, Y), display coordinates
    int X = 0;
    int Y = 0;
    bool Click = false;  // deliver a click on the display
  };

  // Called before every tick with where the pointer is now; returns what to deliver.
  TAction Next(const TMainForm& form, int pointerX, int pointerY);

 private:
  int wait_ = 0;
};

}  // namespace felohop
