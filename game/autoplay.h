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

  // Called before every tick with the pointer's height now (a move keeps
  // it); returns what to deliver.
  TAction Next(const TMainForm& form, int pointerY);

 private:
  // On the title and game-over screens: a click once the wait is over.
  TAction ClickWhenReady();
  // In play: a move that puts the trampoline under the cat that comes down
  // first, catching items and dodging weights while the cat is still high.
  TAction Steer(const TMainForm& form, int pointerY);

  int wait_ = 0;  // ticks before the next click
};

}  // namespace felohop
