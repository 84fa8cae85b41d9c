/*
 * Checks the layout numbers as plain rectangles, without opening a window. The fixed dialogs are
 * tested for controls that leave the client area or cover each other. The message box is computed
 * for several text sizes and held to the rules of its arrangement rather than to exact positions.
 */
#include "installer/ui/fltk/layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace installer::fltk {
namespace {

// x + w is the first pixel past the rectangle, so a control may end exactly at the client's edge.
bool Inside(const Rect& r, Size client) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= client.w && r.y + r.h <= client.h;
}

// The comparisons are strict: rectangles that merely touch, one ending at 75 and the next starting
// at 75, do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct DialogCase {
  const char* name;
  Size client;
  std::vector<Rect> controls;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogLayout : public ::testing::TestWithParam<DialogCase> {};

// Every control of a dialog lies inside its client area, and no two overlap
// (a control hidden under another cannot be clicked or read).
TEST_P(DialogLayout, ControlsFitAndDoNotOverlap) {
  const DialogCase& c = GetParam();
  for (std::size_t i = 0; i < c.controls.size(); ++i) {
    EXPECT_TRUE(Inside(c.controls[i], c.client)) << "control " << i;
    // Starting at i + 1 compares each pair once and no control with itself.
    for (std::size_t j = i + 1; j < c.controls.size(); ++j) {
      EXPECT_FALSE(Overlap(c.controls[i], c.controls[j])) << "controls " << i << " and " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogLayout,
    ::testing::Values(
        DialogCase{"Main",
                   main_dialog::kClient,
                   {main_dialog::kMessageLabel, main_dialog::kLabel1, main_dialog::kDirEdit,
                    main_dialog::kDirButton, main_dialog::kBevel1, main_dialog::kOkButton,
                    main_dialog::kCancelButton}},
        DialogCase{"Copy",
                   copy_dialog::kClient,
                   {copy_dialog::kCopyAnimate, copy_dialog::kCopyProgressBar,
                    copy_dialog::kCopyLabel, copy_dialog::kCancelButton}},
        DialogCase{
            "Show", show_dialog::kClient, {show_dialog::kMessageLabel, show_dialog::kOkButton}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CopyDialogLayout, TheClipFitsItsAnimationArea) {
  // 260 x 40 is the size of the copy clip; a smaller area would cut it off.
  EXPECT_GE(copy_dialog::kCopyAnimate.w, 260);
  EXPECT_GE(copy_dialog::kCopyAnimate.h, 40);
}

struct BoxCase {
  const char* name;
  int text_width;
  int text_height;
  int buttons;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxLayoutTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxLayoutTest, TextAndCentredButtonsFitBelowTheIcon) {
  const BoxCase& c = GetParam();
  const MessageBoxLayout l = LayOutMessageBox(c.text_width, c.text_height, c.buttons);
  EXPECT_TRUE(Inside(l.icon, l.client));
  EXPECT_TRUE(Inside(l.text, l.client));
  // The text area may be wider than the text, because short texts get the minimum width, but its
  // height is exact.
  EXPECT_GE(l.text.w, c.text_width);
  EXPECT_EQ(l.text.h, c.text_height);
  EXPECT_FALSE(Overlap(l.icon, l.text));
  for (int i = 0; i < c.buttons; ++i) {
    const Rect& b = l.buttons[i];
    EXPECT_TRUE(Inside(b, l.client)) << "button " << i;
    EXPECT_GE(b.y, l.text.y + l.text.h) << "button " << i << " under the text";
    EXPECT_GE(b.y, l.icon.y + l.icon.h) << "button " << i << " under the icon";
    EXPECT_EQ(b.w, kBoxButtonWidth);
    EXPECT_EQ(b.h, kBoxButtonHeight);
  }
  if (c.buttons == 2) {
    EXPECT_FALSE(Overlap(l.buttons[0], l.buttons[1]));
  }
  // The row of buttons is centred: equal space on both sides, give or take
  // the pixel of an odd difference.
  const int left = l.buttons[0].x;
  const Rect& last = l.buttons[c.buttons - 1];
  const int right = l.client.w - (last.x + last.w);
  // With one button and a text 60 wide, the box is 188 wide and the button starts at (188 - 75) /
  // 2 = 56, which leaves 57 on the right: the odd pixel allowed here.
  EXPECT_LE(std::abs(left - right), 1);
  // Short texts sit level with the middle of the icon.
  if (c.text_height < kBoxIcon) {
    // A text 17 high starts at 12 + 7 = 19, so its middle is 19 + 8 = 27 against the icon's 28;
    // halving whole numbers costs the one pixel.
    EXPECT_LE(std::abs((l.text.y + l.text.h / 2) - (l.icon.y + l.icon.h / 2)), 1);
  } else {
    EXPECT_EQ(l.text.y, l.icon.y);
  }
}

// The sizes cover texts lower and taller than the icon, one wider than the button row, and an
// empty one. The names become parts of test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxLayoutTest,
                         ::testing::Values(BoxCase{"OneShortLineOk", 60, 17, 1},
                                           BoxCase{"TwoLinesYesNo", 170, 34, 2},
                                           BoxCase{"WideTextYesNo", 420, 34, 2},
                                           BoxCase{"FourLinesOk", 300, 68, 1},
                                           BoxCase{"EmptyTextYesNo", 0, 0, 2}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::fltk
