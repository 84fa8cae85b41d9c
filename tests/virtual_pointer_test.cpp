#include "platform/sdl/virtual_pointer.h"

#include <gtest/gtest.h>

namespace felohop {
namespace {

TEST(VirtualPointer, SlowMotionOnALargeScreenAddsUp) {
  // A 1080-line screen draws the display 2.25 times its size: nine one-pixel
  // steps of the mouse are four display pixels, not zero.
  TVirtualPointer pointer;
  for (int i = 0; i < 9; ++i) pointer.Move(1, -1, 2.25);
  EXPECT_EQ(pointer.X(), 324);
  EXPECT_EQ(pointer.Y(), 236);
}

TEST(VirtualPointer, StaysOnTheDisplayAndStartsFromWhereTheGamePlacedIt) {
  TVirtualPointer pointer;
  pointer.Move(5000, 5000, 1);
  EXPECT_EQ(pointer.X(), 639);
  EXPECT_EQ(pointer.Y(), 479);
  pointer.Move(-5000, -5000, 2);
  EXPECT_EQ(pointer.X(), 0);
  EXPECT_EQ(pointer.Y(), 0);
  pointer.Place(587, 100);
  pointer.Move(10, 0, 1);
  EXPECT_EQ(pointer.X(), 597);
  EXPECT_EQ(pointer.Y(), 100);
}

}  // namespace
}  // namespace felohop
