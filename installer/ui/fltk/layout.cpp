/*
 * Builds a message box outwards from its measured text: the text and the icon fix where the button
 * row goes, and the client area is closed around them last.
 */
#include "installer/ui/fltk/layout.h"

#include <algorithm>

namespace installer::fltk {

MessageBoxLayout LayOutMessageBox(int text_width, int text_height, int button_count) {
  button_count = std::clamp(button_count, 1, 2);
  MessageBoxLayout l{};
  l.icon = {kBoxMargin, kBoxMargin, kBoxIcon, kBoxIcon};
  const int text_x = kBoxMargin + kBoxIcon + kBoxMargin;
  const int text_w = std::max(text_width, kBoxMinTextWidth);
  // A text lower than the icon is centred on it; a taller one starts level
  // with the icon's top.
  const int text_y = kBoxMargin + std::max(0, (kBoxIcon - text_height) / 2);
  l.text = {text_x, text_y, text_w, text_height};
  const int row_width = button_count * kBoxButtonWidth + (button_count - 1) * kBoxButtonGap;
  // The wider of text and button row decides. A text 60 wide is widened to 120, giving 56 + 120 +
  // 12 = 188; two buttons need 158 + 24 = 182, so the width is 188 and the row starts at 15.
  const int width = std::max(text_x + text_w + kBoxMargin, row_width + 2 * kBoxMargin);
  const int row_y = std::max(kBoxMargin + kBoxIcon, text_y + text_height) + kBoxMargin + 2;
  int x = (width - row_width) / 2;
  for (int i = 0; i < button_count; ++i) {
    l.buttons[i] = {x, row_y, kBoxButtonWidth, kBoxButtonHeight};
    x += kBoxButtonWidth + kBoxButtonGap;
  }
  l.client = {width, row_y + kBoxButtonHeight + kBoxMargin};
  return l;
}

}  // namespace installer::fltk
