// The dialogs' pixel layout: client sizes and control rectangles, laid out
// for 120 pixels per inch, and the fonts of the controls.
#pragma once

#include <span>

namespace installer::win32 {

struct ControlPlace {
  int id;
  int left, top, width, height;
  int font_height;  // pixels; 0 for the dialog's own font
  bool bold_italic = false;
  // A label that widens to show all of its text (never narrower than `width`).
  bool grows_with_text = false;
};

struct DialogLayout {
  int client_width, client_height;
  std::span<const ControlPlace> controls;
  // The copy dialog follows the screen's pixels per inch; the others do not.
  bool scales_with_dpi;
};

// The layouts by template number (IDD_MAIN, IDD_BACK, IDD_COPY, IDD_SHOW);
// nullptr for any other.
const DialogLayout* LayoutOf(int dialog_id);

// The pixels per inch the layouts are drawn for.
inline constexpr int kDesignDpi = 120;
// Height of the dialogs' font, "ＭＳ Ｐゴシック", in pixels.
inline constexpr int kFontHeight = 15;

// A design length at `dpi`, for a dialog that scales (rounded as the
// platform does: to the nearest pixel).
int Scale(int length, int dpi);

}  // namespace installer::win32
