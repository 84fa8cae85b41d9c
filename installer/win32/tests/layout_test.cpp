#include "installer/win32/ui/layout.h"

#include <gtest/gtest.h>

#include "installer/win32/ui/resource_ids.h"

namespace installer::win32 {
namespace {

bool Overlap(const ControlPlace& a, const ControlPlace& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// A wrong number in the table shows as a control outside its window or on
// top of another one.
TEST(DialogLayouts, EveryControlLiesInsideItsWindowAndOnTopOfNoOther) {
  for (int id : {IDD_MAIN, IDD_BACK, IDD_COPY, IDD_SHOW}) {
    const DialogLayout* layout = LayoutOf(id);
    ASSERT_NE(layout, nullptr) << id;
    ASSERT_FALSE(layout->controls.empty()) << id;
    for (std::size_t i = 0; i < layout->controls.size(); ++i) {
      const ControlPlace& c = layout->controls[i];
      EXPECT_GE(c.left, 0) << id << "/" << c.id;
      EXPECT_GE(c.top, 0) << id << "/" << c.id;
      EXPECT_LE(c.left + c.width, layout->client_width) << id << "/" << c.id;
      EXPECT_LE(c.top + c.height, layout->client_height) << id << "/" << c.id;
      for (std::size_t j = i + 1; j < layout->controls.size(); ++j) {
        EXPECT_FALSE(Overlap(c, layout->controls[j]))
            << id << ": " << c.id << " and " << layout->controls[j].id;
      }
    }
  }
  EXPECT_EQ(LayoutOf(0), nullptr);
}

TEST(DialogLayouts, OnlyTheCopyDialogFollowsTheScreensDpi) {
  EXPECT_FALSE(LayoutOf(IDD_MAIN)->scales_with_dpi);
  EXPECT_FALSE(LayoutOf(IDD_SHOW)->scales_with_dpi);
  EXPECT_TRUE(LayoutOf(IDD_COPY)->scales_with_dpi);
  // 120 dpi is the design; 96 dpi makes 445 x 160 into 356 x 128.
  EXPECT_EQ(Scale(445, 120), 445);
  EXPECT_EQ(Scale(445, 96), 356);
  EXPECT_EQ(Scale(160, 96), 128);
  EXPECT_EQ(Scale(17, 144), 20);  // 20.4 rounds down
}

}  // namespace
}  // namespace installer::win32
