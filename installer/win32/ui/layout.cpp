/*
 * Holds one fixed table of control places for each dialog and picks it by template number. The
 * tables are constants that last for the whole run, so a caller may keep the returned pointer and
 * need not free it.
 */
#include "installer/win32/ui/layout.h"

#include "installer/win32/ui/resource_ids.h"

namespace installer::win32 {

namespace {

constexpr ControlPlace kMain[] = {
    {IDC_MESSAGE_LABEL, 8, 12, 529, 33, 20},  {IDC_LABEL1, 8, 92, 163, 15, 0, false, true},
    {IDC_DIR_EDIT, 180, 88, 273, 23, 0},      {IDC_DIR_BUTTON, 460, 88, 75, 25, 0},
    {IDC_BEVEL1, 21, 136, 500, 3, 0},         {1 /* IDOK */, 376, 156, 75, 25, 0},
    {IDC_CANCEL_BUTTON, 460, 156, 75, 25, 0},
};

constexpr ControlPlace kBack[] = {
    {IDC_TITLE_LABEL, 12, 12, 541, 30, 30, true},
};

constexpr ControlPlace kCopy[] = {
    {IDC_COPY_ANIMATE, 12, 12, 393, 69, 0},
    {IDC_COPY_PROGRESS, 8, 96, 429, 22, 0},
    {IDC_COPY_LABEL, 8, 128, 74, 17, 17, false, true},
    {IDC_COPY_CANCEL, 364, 128, 75, 25, 0},
};

constexpr ControlPlace kShow[] = {
    {IDC_SHOW_LABEL, 4, 12, 221, 25, 0},
    {1 /* IDOK */, 76, 48, 75, 25, 0},
};

constexpr DialogLayout kMainLayout{543, 190, kMain, false};
// The backdrop is shown maximised; its size here only matters before that.
constexpr DialogLayout kBackLayout{640, 480, kBack, false};
constexpr DialogLayout kCopyLayout{445, 160, kCopy, true};
constexpr DialogLayout kShowLayout{230, 80, kShow, false};

}  // namespace

const DialogLayout* LayoutOf(int dialog_id) {
  switch (dialog_id) {
    case IDD_MAIN:
      return &kMainLayout;
    case IDD_BACK:
      return &kBackLayout;
    case IDD_COPY:
      return &kCopyLayout;
    case IDD_SHOW:
      return &kShowLayout;
    default:
      return nullptr;
  }
}

// Adding half of 120 before the integer division rounds to the nearest pixel for lengths that are
// not negative: 17 at 96 dpi is (1632 + 60) / 120 = 14, where plain division would give 13.
int Scale(int length, int dpi) { return (length * dpi + kDesignDpi / 2) / kDesignDpi; }

}  // namespace installer::win32
