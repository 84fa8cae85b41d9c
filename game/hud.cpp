// The status line, the bitmap-font captions, number drawing and the stage
// backgrounds. Every text on screen is a copy of a prepared pattern.
#include <cctype>
#include <cstdio>
#include <string>

#include "game/fhMain.h"

namespace felohop {

namespace {

// Background number per stage of the 20-stage cycle: 0 to 3 are BgImage
// positions, 4 to 6 are Bg2Image positions 0 to 2.
constexpr int kStageBackgrounds[20] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 3};

}  // namespace

void TMainForm::DrawAsciiText(int x, int y, std::string_view text) {
  const TPictureItem& font = ImageList.Find("ascii");
  TSurface& surface = display_.Surface();
  // Fixed 24-pixel cells; a code outside 32..95 has no pattern and leaves a gap.
  for (size_t i = 0; i < text.size(); ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    font.Draw(surface, x + 24 * static_cast<int>(i), y, code - 32);
  }
}

void TMainForm::DrawNumber(int x, int y, int32_t value, int digits, std::string_view pictureName) {
  // Right-aligned in a field of `digits` cells; a longer number runs past it.
  const int length = std::snprintf(nullptr, 0, "%*d", digits, value);
  std::string text(static_cast<size_t>(length), ' ');
  std::snprintf(text.data(), text.size() + 1, "%*d", digits, value);
  const TPictureItem& picture = ImageList.Find(pictureName);
  TSurface& surface = display_.Surface();
  // Blanks and the minus sign take a cell but draw nothing.
  for (char c : text) {
    const int pattern = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1;
    picture.Draw(surface, x, y, pattern);
    x += picture.Width();
  }
}

void TMainForm::DrawHud() {
  TSurface& surface = display_.Surface();
  ImageList.Find("score").Draw(surface, 50, 2, 0);
  DrawNumber(110, 2, Score, 8, "number");
  ImageList.Find("time").Draw(surface, 230, 2, 0);
  DrawNumber(270, 2, TimeLeft > 0 ? TimeLeft : 0, 3, "number");
  ImageList.Find("remain").Draw(surface, 330, 2, 0);
  DrawNumber(370, 2, Lives, 1, "number");
  ImageList.Find("hiscore").Draw(surface, 414, 2, 0);
  DrawNumber(494, 2, HiScore, 8, "number");
}

void TMainForm::DrawBackground() {
  // Stage is at least 1 here; the extra wrap keeps a stray 0 inside the table.
  const int index = ((Stage - 1) % 20 + 20) % 20;
  const int number = kStageBackgrounds[index];
  const TPictureItem& picture = number < 4 ? BgImage[number] : Bg2Image[number - 4];
  picture.Draw(display_.Surface(), 0, 0, 0);
}

}  // namespace felohop
