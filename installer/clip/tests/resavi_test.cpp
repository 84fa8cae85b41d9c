#include "installer/clip/resavi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "installer/clip/avi.h"
#include "installer/clip/clip_art.h"

namespace felohop::installer::clip {
namespace {

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

// The white pixels of a frame: the flying sheet (the folders hold none).
struct SheetBox {
  int left = 1 << 30, right = -1, top = 1 << 30;
};

SheetBox FindSheet(const Clip& clip, const std::vector<std::uint8_t>& frame) {
  SheetBox box;
  for (int y = 0; y < clip.height; ++y) {
    for (int x = 0; x < clip.width; ++x) {
      if (clip.palette[frame[y * clip.width + x]] == kWhite) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
      }
    }
  }
  return box;
}

bool HasYellowIn(const Clip& clip, const std::vector<std::uint8_t>& frame, int x0, int x1) {
  for (int y = 0; y < clip.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (clip.palette[frame[y * clip.width + x]] == kYellow) return true;
    }
  }
  return false;
}

TEST(CopyClip, IsA260By40ClipOf17FramesAt10FramesASecondWith16Colours) {
  const auto clip = ReadRle8Avi(ResaviClip());
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(clip->width, 260);
  EXPECT_EQ(clip->height, 40);
  EXPECT_EQ(clip->frames.size(), 17u);
  EXPECT_EQ(clip->microseconds_per_frame, 100000u);
  EXPECT_EQ(clip->palette.size(), 16u);
}

TEST(CopyClip, FliesASheetInAnArcBetweenTwoYellowFolders) {
  const auto clip = ReadRle8Avi(ResaviClip());
  ASSERT_TRUE(clip.has_value());
  const std::uint8_t background = clip->frames[0][0];
  std::optional<SheetBox> previous;
  int highest = clip->height;
  std::size_t highest_frame = 0;
  for (std::size_t f = 0; f < clip->frames.size(); ++f) {
    const auto& frame = clip->frames[f];
    // The corners show the background, which the player keys out.
    EXPECT_EQ(frame[0], background) << f;
    EXPECT_EQ(frame.back(), background) << f;
    EXPECT_TRUE(HasYellowIn(*clip, frame, 0, 70)) << "left folder, frame " << f;
    EXPECT_TRUE(HasYellowIn(*clip, frame, 190, 260)) << "right folder, frame " << f;
    const SheetBox sheet = FindSheet(*clip, frame);
    ASSERT_GE(sheet.right, 0) << "no sheet in frame " << f;
    if (previous) {
      EXPECT_GT(sheet.left, previous->left) << "frame " << f;
    }
    if (sheet.top < highest) {
      highest = sheet.top;
      highest_frame = f;
    }
    previous = sheet;
  }
  // The sheet leans as it flies, so its highest corner may peak a frame
  // before or after the middle one.
  const std::size_t middle = clip->frames.size() / 2;
  EXPECT_GE(highest_frame, middle - 1);
  EXPECT_LE(highest_frame, middle + 1);
  EXPECT_LE(highest, 3);
  EXPECT_GE(FindSheet(*clip, clip->frames.front()).top, highest + 10);
  EXPECT_GE(FindSheet(*clip, clip->frames.back()).top, highest + 10);
}

TEST(CopyClip, DrawingItAgainGivesTheBuiltInBytes) {
  // The generator is deterministic: a fresh drawing, coded again, is byte
  // for byte the clip that the build put into the program.
  const std::vector<std::uint8_t> again = WriteRle8Avi(DrawCopyClip());
  const auto built_in = ResaviClip();
  ASSERT_EQ(again.size(), built_in.size());
  EXPECT_TRUE(std::equal(again.begin(), again.end(), built_in.begin()));
}

}  // namespace
}  // namespace felohop::installer::clip
