#include "installer/ui/fltk/layout.h"

#include <algorithm>

namespace installer::fltk {

MessageBoxLayout LayOutMessageBox(int textWidth, int textHeight, int buttonCount) {
  buttonCount = std::clamp(buttonCount, 1, 2);
  MessageBoxLayout l{};
  l.icon = {kBoxMargin, kBoxMargin, kBoxIcon, kBoxIcon};
  const int textX = kBoxMargin + kBoxIcon + kBoxMargin;
  const int textW = std::max(textWidth, kBoxMinTextWidth);
  // A text lower than the icon is centred on it; a taller one starts level
  // with the icon's top.
  const int textY = kBoxMargin + std::max(0, (kBoxIcon - textHeight) / 2);
  l.text = {textX, textY, textW, textHeight};
  const int rowWidth = buttonCount * kBoxButtonWidth + (buttonCount - 1) * kBoxButtonGap;
  const int width = std::max(textX + textW + kBoxMargin, rowWidth + 2 * kBoxMargin);
  const int rowY = std::max(kBoxMargin + kBoxIcon, textY + textHeight) + kBoxMargin + 2;
  int x = (width - rowWidth) / 2;
  for (int i = 0; i < buttonCount; ++i) {
    l.buttons[i] = {x, rowY, kBoxButtonWidth, kBoxButtonHeight};
    x += kBoxButtonWidth + kBoxButtonGap;
  }
  l.client = {width, rowY + kBoxButtonHeight + kBoxMargin};
  return l;
}

}  // namespace installer::fltk
