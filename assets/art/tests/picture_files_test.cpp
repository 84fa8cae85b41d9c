// Checks every picture file the generator wrote against the catalog: shape,
// format, clean keying, and that drawing it again gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "assets/art/src/bmp_io.h"
#include "assets/art/src/lettering.h"
#include "assets/art/src/painters.h"
#include "assets/art/src/sheet.h"
#include "assets/catalog.h"

namespace felohop::art {
namespace {

struct Picture {
  const catalog::ListSpec* list;
  const catalog::PictureSpec* spec;
};

std::vector<Picture> AllPictures() {
  std::vector<Picture> all;
  for (const catalog::ListSpec& list : catalog::Lists())
    for (const catalog::PictureSpec& spec : list.pictures) all.push_back({&list, &spec});
  return all;
}

// Names the picture in test output instead of dumping the pointers.
void PrintTo(const Picture& p, std::ostream* out) {
  *out << p.list->directory << "/" << p.spec->name;
}

std::string PathOf(const Picture& p) {
  return std::string(FELOHOP_ASSET_DIR) + "/" + p.list->directory + "/" +
         catalog::FileName(*p.list, p.spec->name);
}

// Green clearly dominant over red and blue: what a fringe toward the key
// colour would look like.
bool Greenish(const uint8_t* px) { return px[1] > px[0] + 40 && px[1] > px[2] + 40; }

// Cells of the bitmap font that hold a glyph; all others stay empty.
bool FontCellHasGlyph(int pattern) {
  const char c = static_cast<char>(32 + pattern);
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

class PictureFile : public testing::TestWithParam<Picture> {
 protected:
  static void SetUpTestSuite() { font_ = std::make_unique<Lettering>(FELOHOP_ART_FONT); }
  static void TearDownTestSuite() { font_.reset(); }

  static std::unique_ptr<Lettering> font_;
};

std::unique_ptr<Lettering> PictureFile::font_;

TEST_P(PictureFile, IsA24BitBmpOfTheSheetSize) {
  const Picture& p = GetParam();
  const std::optional<LoadedBmp> loaded = LoadBmp(PathOf(p));
  ASSERT_TRUE(loaded) << PathOf(p) << " cannot be read back";
  EXPECT_EQ(loaded->bitsPerPixel, 24);
  EXPECT_EQ(loaded->image.width, p.spec->sheetWidth);
  EXPECT_EQ(loaded->image.height, p.spec->sheetHeight);

  // The header itself: "BM", 24 bits per pixel, no compression (BI_RGB).
  std::ifstream file(PathOf(p), std::ios::binary);
  uint8_t header[54] = {};
  ASSERT_TRUE(file.read(reinterpret_cast<char*>(header), sizeof header));
  EXPECT_EQ(header[0], 'B');
  EXPECT_EQ(header[1], 'M');
  EXPECT_EQ(header[28] | header[29] << 8, 24);
  EXPECT_EQ(header[30] | header[31] << 8 | header[32] << 16 | header[33] << 24, 0);
}

TEST_P(PictureFile, IsKeyedCleanly) {
  const Picture& p = GetParam();
  const std::optional<LoadedBmp> loaded = LoadBmp(PathOf(p));
  ASSERT_TRUE(loaded);
  const RgbImage& image = loaded->image;
  const catalog::PictureSpec& spec = *p.spec;

  if (!spec.transparent) {
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        ASSERT_FALSE(IsKey(image.At(x, y)))
            << "key colour in an opaque picture at " << x << "," << y;
    return;
  }

  // No drawn pixel beside an empty one leans toward the key colour.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* px = image.At(x, y);
      if (IsKey(px)) continue;
      const bool edge = (x > 0 && IsKey(image.At(x - 1, y))) ||
                        (x + 1 < image.width && IsKey(image.At(x + 1, y))) ||
                        (y > 0 && IsKey(image.At(x, y - 1))) ||
                        (y + 1 < image.height && IsKey(image.At(x, y + 1)));
      ASSERT_FALSE(edge && Greenish(px)) << "green fringe at " << x << "," << y << ": "
                                         << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
    }

  // Every pattern shows something and leaves something out; the font's
  // unused cells are entirely empty.
  const bool font = std::string(spec.name) == "ascii";
  for (int i = 0; i < spec.PatternTotal(); ++i) {
    const int x0 = (i % spec.Columns()) * spec.ItemWidth();
    const int y0 = (i / spec.Columns()) * spec.ItemHeight();
    int key = 0, drawn = 0;
    for (int y = y0; y < y0 + spec.ItemHeight(); ++y)
      for (int x = x0; x < x0 + spec.ItemWidth(); ++x) (IsKey(image.At(x, y)) ? key : drawn)++;
    EXPECT_GT(key, 0) << "pattern " << i << " has no transparent pixel";
    if (font && !FontCellHasGlyph(i))
      EXPECT_EQ(drawn, 0) << "font cell " << i << " should be blank";
    else
      EXPECT_GT(drawn, 0) << "pattern " << i << " is empty";
  }
}

TEST_P(PictureFile, DrawingAgainGivesTheSameBytes) {
  const Picture& p = GetParam();
  const Painter* painter = FindPainter(p.spec->name);
  ASSERT_NE(painter, nullptr);
  const PaintKit kit{*font_};
  const std::vector<uint8_t> first = EncodeBmp(RenderSheet(*p.spec, *painter, kit));
  const std::vector<uint8_t> second = EncodeBmp(RenderSheet(*p.spec, *painter, kit));
  EXPECT_EQ(first, second);
  std::ifstream file(PathOf(p), std::ios::binary);
  const std::vector<uint8_t> onDisk{std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>()};
  EXPECT_EQ(first, onDisk) << PathOf(p) << " differs from a fresh drawing";
}

INSTANTIATE_TEST_SUITE_P(Catalog, PictureFile, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<Picture>& param) {
                           std::string name = std::string("p") + param.param.spec->name;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });

// The bounding box of the drawn pixels of one pattern.
struct Bounds {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right, bottom exclusive
};

Bounds DrawnBounds(const RgbImage& image, int x0, int y0, int w, int h) {
  Bounds b;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (!IsKey(image.At(x, y))) {
        b.left = std::min(b.left, x - x0);
        b.top = std::min(b.top, y - y0);
        b.right = std::max(b.right, x - x0 + 1);
        b.bottom = std::max(b.bottom, y - y0 + 1);
      }
  return b;
}

TEST(CloudPicture, EachDamageStepFillsItsHitRectangle) {
  // The rectangles the cat's hits are tested against, per damage step.
  const Bounds hit[4] = {{2, 0, 62, 31}, {5, 4, 58, 28}, {10, 7, 53, 26}, {18, 10, 47, 23}};
  for (const char* name : {"cloud", "cloudr"}) {
    const std::optional<LoadedBmp> loaded =
        LoadBmp(std::string(FELOHOP_ASSET_DIR) + "/balloon/" + name + ".bmp");
    ASSERT_TRUE(loaded);
    for (int step = 0; step < 4; ++step) {
      const Bounds b = DrawnBounds(loaded->image, step * 64, 0, 64, 32);
      SCOPED_TRACE(std::string(name) + " step " + std::to_string(step));
      // Within two pixels of the rectangle on every side.
      EXPECT_NEAR(b.left, hit[step].left, 2);
      EXPECT_NEAR(b.top, hit[step].top, 2);
      EXPECT_NEAR(b.right, hit[step].right, 2);
      EXPECT_NEAR(b.bottom, hit[step].bottom, 2);
    }
  }
}

TEST(CatPicture, FlyingPosesKeepTheHeadOnTheHitSquare) {
  // The cat is hit on a 20 x 20 square at x 10..30, y 15..35 of its 40 x 60
  // box; every flying pose has its head there, so that square is solid.
  for (const char* name : {"felo", "helm", "fel2", "hel2"}) {
    const std::optional<LoadedBmp> loaded =
        LoadBmp(std::string(FELOHOP_ASSET_DIR) + "/felo/" + name + ".bmp");
    ASSERT_TRUE(loaded);
    for (int pose = 0; pose < 12; ++pose)
      for (int y = 17; y < 33; ++y)
        for (int x = 12; x < 28; ++x)
          ASSERT_FALSE(IsKey(loaded->image.At(pose * 40 + x, y)))
              << name << " pose " << pose << " has a hole in its head at " << x << "," << y;
  }
}

TEST(Lettering, MissingFontFileIsAnError) {
  EXPECT_THROW(Lettering("/nonexistent/font.ttf"), std::runtime_error);
}

}  // namespace
}  // namespace felohop::art
