// Pixel layout of the installer's four windows and of its message boxes.
// Positions and sizes are in pixels of the window's client area; font sizes
// are pixel heights. Plain data, no toolkit types, so that tests can read it.
#pragma once

namespace installer::fltk {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int w = 0;
  int h = 0;
};

inline constexpr int kFontSize = 15;
inline constexpr int kMessageFontSize = 20;    // the main dialog's MessageLabel
inline constexpr int kCopyLabelFontSize = 17;  // the copy dialog's CopyLabel
inline constexpr int kTitleFontSize = 30;      // the backdrop's TitleLabel

// The main dialog (TMessageForm).
namespace main_dialog {
inline constexpr Size kClient{543, 190};
inline constexpr Rect kMessageLabel{8, 12, 529, 33};
inline constexpr Rect kLabel1{8, 92, 163, 15};
inline constexpr Rect kDirEdit{180, 88, 273, 23};
inline constexpr Rect kDirButton{460, 88, 75, 25};
inline constexpr Rect kBevel1{21, 136, 500, 3};
inline constexpr Rect kOkButton{376, 156, 75, 25};
inline constexpr Rect kCancelButton{460, 156, 75, 25};
}  // namespace main_dialog

// The navy backdrop (TBackForm); the window itself is maximised.
namespace backdrop {
inline constexpr Rect kTitleLabel{12, 12, 541, 30};
}  // namespace backdrop

// The copy dialog (TCopyForm).
namespace copy_dialog {
inline constexpr Size kClient{445, 160};
inline constexpr Rect kCopyAnimate{12, 12, 393, 69};
inline constexpr Rect kCopyProgressBar{8, 96, 429, 22};
inline constexpr Rect kCopyLabel{8, 128, 74, 17};  // the width follows the text
inline constexpr Rect kCancelButton{364, 128, 75, 25};
}  // namespace copy_dialog

// The message dialog (TShowForm).
namespace show_dialog {
inline constexpr Size kClient{230, 80};
inline constexpr Rect kMessageLabel{4, 12, 221, 25};
inline constexpr Rect kOkButton{76, 48, 75, 25};
}  // namespace show_dialog

// A standard message box, laid out around its text: icon at the top left,
// the text beside it, the buttons centred in a row below both.
struct MessageBoxLayout {
  Size client;
  Rect icon;
  Rect text;
  Rect buttons[2];  // the first `button_count` are used, left to right
};

inline constexpr int kBoxMargin = 12;
inline constexpr int kBoxIcon = 32;
inline constexpr int kBoxButtonWidth = 75;
inline constexpr int kBoxButtonHeight = 25;
inline constexpr int kBoxButtonGap = 8;
inline constexpr int kBoxMinTextWidth = 120;

// The layout for a text that measures text_width x text_height pixels.
MessageBoxLayout LayOutMessageBox(int text_width, int text_height, int button_count);

}  // namespace installer::fltk
