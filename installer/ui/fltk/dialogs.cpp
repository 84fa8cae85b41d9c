/*
 * Builds the installer's four windows from FLTK widgets at the rectangles of layout.h and turns
 * clicks and close requests into calls of std::function hooks. The button callbacks are lambdas
 * without captures, which get their dialog back from the user-data pointer; a hook that is not set
 * is skipped. Texts passed in for the labels go through LiteralLabel first. The windows can also
 * be built without a display, so fl_display is tested before text is measured or the screen is
 * asked for its size.
 */
#include "installer/ui/fltk/dialogs.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>

#include "installer/ui/fltk/folder_browser.h"
#include "installer/ui/fltk/fonts.h"
#include "installer/ui/fltk/label_text.h"
#include "installer/ui/fltk/layout.h"
#include "installer/ui/fltk/modal.h"

namespace installer::fltk {
namespace {

const Fl_Color kNavy = fl_rgb_color(0, 0, 128);

void Place(Fl_Widget& w, int font_size = kFontSize) {
  w.labelfont(kDialogFont);
  w.labelsize(font_size);
}

// A window callback for Esc and the window manager's close.
template <typename Dialog, std::function<void()> Dialog::*Hook>
void OnCloseRequest(Fl_Widget* w, void*) {
  if (CurrentCloseRequest() == CloseRequest::kEscape) return;  // these dialogs have no Esc button
  // FLTK hands a window's callback the window itself, so the cast holds only while this is
  // installed on a window of type Dialog.
  auto* dialog = static_cast<Dialog*>(w);
  if (dialog->*Hook) (dialog->*Hook)();
}

}  // namespace

CloseRequest CurrentCloseRequest() {
  // FLTK runs the same window callback for Esc and for the window manager's close; only the
  // current event tells them apart. The answer therefore holds only while that callback is
  // running.
  return Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape ? CloseRequest::kEscape
                                                                    : CloseRequest::kWindowManager;
}

// --- main dialog ---

namespace md = main_dialog;

MainDialog::MainDialog()
    : Fl_Window(md::kClient.w, md::kClient.h),
      messageLabel_(md::kMessageLabel.x, md::kMessageLabel.y, md::kMessageLabel.w,
                    md::kMessageLabel.h),
      label1_(md::kLabel1, "インストール先フォルダ(&F)", &dirEdit_),
      dirEdit_(md::kDirEdit.x, md::kDirEdit.y, md::kDirEdit.w, md::kDirEdit.h),
      dirButton_(md::kDirButton, "参照..."),
      bevel1_(md::kBevel1),
      okButton_(md::kOkButton, "開始", true),
      cancelButton_(md::kCancelButton, "中止") {
  // A window's constructor makes it the current group, which is how the members became its
  // children. Without end(), widgets created later would join this window too.
  end();
  Place(messageLabel_, kMessageFontSize);
  // Without a left or right flag the text is centred horizontally; what does not fit is cut off at
  // the box.
  messageLabel_.align(FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  dirEdit_.textfont(kDialogFont);
  dirEdit_.textsize(kFontSize);
  dirButton_.callback(
      [](Fl_Widget*, void* self) { static_cast<MainDialog*>(self)->BrowseForFolder(); }, this);
  okButton_.callback(
      [](Fl_Widget*, void* self) {
        auto* d = static_cast<MainDialog*>(self);
        if (d->on_ok) d->on_ok();
      },
      this);
  cancelButton_.callback(
      [](Fl_Widget*, void* self) {
        auto* d = static_cast<MainDialog*>(self);
        if (d->on_cancel) d->on_cancel();
      },
      this);
  callback(&OnCloseRequest<MainDialog, &MainDialog::on_close_request>);
  xclass("FelohopSetupMain");
  CentreOnScreen(*this);
}

void MainDialog::SetMessage(const std::string& text) {
  // copy_label keeps its own copy, so the temporary string may end with this statement.
  messageLabel_.copy_label(LiteralLabel(text).c_str());
}

std::string MainDialog::DirText() const { return dirEdit_.value(); }

void MainDialog::SetDirText(const std::string& text) { dirEdit_.value(text.c_str()); }

void MainDialog::BrowseForFolder() {
  // The qualified name is needed: inside this member, plain BrowseForFolder would find the member
  // itself.
  if (const auto folder = fltk::BrowseForFolder("インストールするフォルダを選択して下さい")) {
    SetDirText(*folder);
  }
}

// --- backdrop ---

namespace bd = backdrop;

Backdrop::Backdrop()
    : Fl_Window(640, 480),
      titleLabel_(LeftAlignedLabelBox(bd::kTitleLabel).x, bd::kTitleLabel.y,
                  LeftAlignedLabelBox(bd::kTitleLabel).w, bd::kTitleLabel.h) {
  end();
  color(kNavy);
  titleLabel_.box(FL_FLAT_BOX);
  titleLabel_.color(kNavy);
  titleLabel_.labelcolor(FL_WHITE);
  titleLabel_.labelfont(kTitleFont);
  titleLabel_.labelsize(kTitleFontSize);
  titleLabel_.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  callback([](Fl_Widget*, void*) {});  // never closed by the person; it goes with the program
  xclass("FelohopSetupBackdrop");
  // Resizable for the window manager, so that it may maximise it; the title
  // keeps its place at the top left.
  size_range(100, 100);
  // The 640 x 480 above is only a starting size; with a display the backdrop takes the work area
  // of the first screen.
  if (fl_display) {
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_work_area(x, y, w, h, 0);
    resize(x, y, w, h);
  }
}

void Backdrop::SetTitle(const std::string& caption, const std::string& title) {
  copy_label(caption.c_str());
  titleLabel_.copy_label(LiteralLabel(title).c_str());
}

int Backdrop::handle(int event) {
  // The window handles the event first, and its answer is returned unchanged. The hook runs on
  // every press, whether or not the press was used.
  const int handled = Fl_Window::handle(event);
  if (event == FL_PUSH && on_activate) on_activate();
  return handled;
}

// --- copy dialog ---

namespace cd = copy_dialog;

CopyDialog::CopyDialog(std::span<const std::uint8_t> avi)
    : Fl_Window(cd::kClient.w, cd::kClient.h, "ファイルのコピー"),
      animate_(cd::kCopyAnimate, avi),
      progress_(cd::kCopyProgressBar.x, cd::kCopyProgressBar.y, cd::kCopyProgressBar.w,
                cd::kCopyProgressBar.h),
      copyLabel_(LeftAlignedLabelBox(cd::kCopyLabel).x, cd::kCopyLabel.y,
                 LeftAlignedLabelBox(cd::kCopyLabel).w, cd::kCopyLabel.h),
      cancelButton_(cd::kCancelButton, "中止") {
  end();
  // The range 0 to 100 holds until SetProgressMax gives the real one.
  progress_.minimum(0);
  progress_.maximum(100);
  progress_.value(0);
  progress_.color(FL_BACKGROUND_COLOR);
  progress_.selection_color(kNavy);
  copyLabel_.box(FL_NO_BOX);
  Place(copyLabel_, kCopyLabelFontSize);
  copyLabel_.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  // Set through SetLabel so that the box gets a width to match; the window is not shown yet, so
  // nothing is flushed.
  SetLabel("CopyLabel");
  cancelButton_.callback(
      [](Fl_Widget*, void* self) {
        auto* d = static_cast<CopyDialog*>(self);
        if (d->on_cancel) d->on_cancel();
      },
      this);
  callback(&OnCloseRequest<CopyDialog, &CopyDialog::on_close_request>);
  xclass("FelohopSetupCopy");
  CentreOnScreen(*this);
}

void CopyDialog::SetLabel(const std::string& text) {
  const std::string label = LiteralLabel(text);
  // The old extent is repainted from the window so that a shorter text
  // leaves nothing of the longer one behind.
  damage(FL_DAMAGE_ALL, copyLabel_.x(), copyLabel_.y(), copyLabel_.w(), copyLabel_.h());
  int width = 0;
  if (fl_display) {
    // fl_width measures in the font set last, so the label's font has to be chosen first.
    fl_font(kDialogFont, kCopyLabelFontSize);
    width = static_cast<int>(std::ceil(fl_width(text.c_str())));
  } else {
    // Half the font size is taken for each byte: 10 bytes at size 12 give 60 pixels. A UTF-8
    // character of three bytes counts three times.
    width = static_cast<int>(text.size()) * kCopyLabelFontSize / 2;  // no display to measure on
  }
  copyLabel_.copy_label(label.c_str());
  // The resize has to follow the damage call above, which still needs the old, perhaps wider, box.
  copyLabel_.size(LeftAlignedLabelBox({cd::kCopyLabel.x, cd::kCopyLabel.y, width, 0}).w,
                  cd::kCopyLabel.h);
  copyLabel_.redraw();
  if (shown()) Fl::flush();
}

void CopyDialog::SetProgressMax(int max) {
  // Maximum and position are limited alike, so 70000 of 70000 becomes 65535 of 65535 and still
  // shows a full bar; negative values become 0.
  progress_.maximum(static_cast<float>(std::clamp(max, 0, 65535)));
  progress_.redraw();
}

void CopyDialog::SetProgressPosition(int position) {
  progress_.value(static_cast<float>(std::clamp(position, 0, 65535)));
  progress_.redraw();
  // Draws the new position at once, without waiting for the event loop to come round;
  // SetProgressMax leaves its change to the next drawing.
  if (shown()) Fl::flush();
}

// --- message dialog ---

namespace sd = show_dialog;

ShowDialog::ShowDialog()
    : Fl_Window(sd::kClient.w, sd::kClient.h),
      messageLabel_(sd::kMessageLabel.x, sd::kMessageLabel.y, sd::kMessageLabel.w,
                    sd::kMessageLabel.h),
      okButton_(sd::kOkButton, "OK", true) {
  end();
  Place(messageLabel_);
  messageLabel_.align(FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  // Hiding the window is what ends the modal run started in Run.
  okButton_.callback([](Fl_Widget*, void* self) { static_cast<ShowDialog*>(self)->hide(); }, this);
  callback([](Fl_Widget* w, void*) { w->hide(); });  // Esc and close end it as OK does
  xclass("FelohopSetupMessage");
}

// One window serves all messages, so caption and text are replaced before each showing.
void ShowDialog::Run(const std::string& caption, const std::string& text) {
  copy_label(caption.c_str());
  messageLabel_.copy_label(LiteralLabel(text).c_str());
  RunModal(*this);
}

}  // namespace installer::fltk
