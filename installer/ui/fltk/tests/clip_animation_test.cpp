/*
 * Tests the clip animation without a window, by comparing the RGB bytes of its current frame. A
 * tiny clip is written to AVI in memory, so that expected pixels can be given in full; the copy
 * dialog's real clip is checked for size, speed and length.
 */
#include "installer/ui/fltk/clip_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "installer/clip/avi.h"
#include "installer/clip/resavi.h"

namespace installer::fltk {
namespace {

namespace clip = felohop::installer::clip;

// Two 2 x 2 frames; index 0 (the first frame's top-left pixel) is the
// background, index 1 red, index 2 green.
std::vector<std::uint8_t> TwoFrameAvi() {
  clip::Clip c;
  c.width = 2;
  c.height = 2;
  c.microseconds_per_frame = 100000;
  c.palette = {{0, 128, 128}, {255, 0, 0}, {0, 255, 0}};
  // Rows run from the top, left to right: the first frame is background, red, then green,
  // background; the second is red, background, then background, green.
  c.frames = {{0, 1, 2, 0}, {1, 0, 0, 2}};
  return clip::WriteRle8Avi(c);
}

TEST(ClipAnimation, DrawsTheBackgroundInTheColourBehindIt) {
  const ClipAnimation a(TwoFrameAvi());
  const clip::Rgb behind{192, 192, 192};
  const std::vector<std::uint8_t> expected = {192, 192, 192, 255, 0, 0, 0, 255, 0, 192, 192, 192};
  EXPECT_EQ(a.Rgb(behind), expected);
}

TEST(ClipAnimation, StepsThroughTheFramesAndStartsOverAfterTheLast) {
  ClipAnimation a(TwoFrameAvi());
  const clip::Rgb behind{1, 2, 3};
  const auto first = a.Rgb(behind);
  a.Advance();
  EXPECT_EQ(a.frame(), 1);
  const std::vector<std::uint8_t> second = {255, 0, 0, 1, 2, 3, 1, 2, 3, 0, 255, 0};
  EXPECT_EQ(a.Rgb(behind), second);
  a.Advance();
  EXPECT_EQ(a.frame(), 0);
  EXPECT_EQ(a.Rgb(behind), first);
}

TEST(ClipAnimation, TheCopyClipPlaysTenFramesASecondAndLoopsAfter17) {
  ClipAnimation a(clip::ResaviClip());
  ASSERT_FALSE(a.empty());
  EXPECT_DOUBLE_EQ(a.period(), 0.1);
  EXPECT_EQ(a.width(), 260);
  EXPECT_EQ(a.height(), 40);
  // Seventeen steps lead back to frame 0 when the clip has 17 frames; with 16 it would stand at
  // frame 1.
  for (int i = 0; i < 17; ++i) a.Advance();
  EXPECT_EQ(a.frame(), 0);
}

TEST(ClipAnimation, AnUnreadableClipShowsNothing) {
  std::vector<std::uint8_t> avi = TwoFrameAvi();
  // Half of the file is cut off. The animation must then report itself empty, stay at frame 0 when
  // advanced and give no pixels.
  avi.resize(avi.size() / 2);
  ClipAnimation a(avi);
  EXPECT_TRUE(a.empty());
  a.Advance();
  EXPECT_EQ(a.frame(), 0);
  EXPECT_TRUE(a.Rgb({0, 0, 0}).empty());
}

}  // namespace
}  // namespace installer::fltk
