/*
 * Measures the text, has the layout computed from that size, builds a window on the stack and runs
 * it modally. The buttons record an answer and hide the window, which ends the modal loop; the
 * answer is then read from the hidden window before it is destroyed.
 */
#include "installer/ui/fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "installer/core/messages.h"
#include "installer/ui/fltk/fonts.h"
#include "installer/ui/fltk/label_text.h"
#include "installer/ui/fltk/layout.h"
#include "installer/ui/fltk/modal.h"
#include "installer/ui/fltk/widgets.h"

namespace installer::fltk {
namespace {

Size MeasureText(const std::string& text) {
  fl_font(kDialogFont, kFontSize);
  // A starting width of 0 keeps fl_measure from wrapping, so lines break only where the text does.
  // The last argument turns symbols off: "@" is measured as a plain character, which is why the
  // text comes here before its signs are doubled.
  int w = 0, h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return {w, h};
}

class MessageBoxWindow : public Fl_Window {
 public:
  MessageBoxWindow(BoxType type, BoxButtons buttons, const std::string& text,
                   const MessageBoxLayout& l)
      : Fl_Window(l.client.w, l.client.h, messages::BoxCaption(type)),
        escapeAnswer_(buttons == BoxButtons::kYesNo ? BoxAnswer::kNo : BoxAnswer::kOk),
        answer_(escapeAnswer_),
        icon_(l.icon, type),
        text_(LeftAlignedLabelBox(l.text).x, l.text.y, LeftAlignedLabelBox(l.text).w, l.text.h),
        first_(l.buttons[0],
               buttons == BoxButtons::kYesNo ? messages::kYesButton : messages::kOkButton, true),
        second_(l.buttons[1], messages::kNoButton) {
    end();
    // The doubled text is a temporary, so the label must be copied.
    text_.copy_label(LiteralLabel(text).c_str());
    text_.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    text_.labelfont(kDialogFont);
    text_.labelsize(kFontSize);
    // An OK box still constructs the second button, on the all-zero rectangle the layout leaves
    // for it.
    if (buttons == BoxButtons::kOk) second_.hide();
    first_.callback(&Answer, this);
    second_.callback(&Answer, this);
    callback([](Fl_Widget* w, void*) { w->hide(); });  // Esc or close: answer_ stays
    xclass("FelohopSetupBox");
  }

  BoxAnswer answer() const { return answer_; }

 private:
  static void Answer(Fl_Widget* button, void* self) {
    auto* box = static_cast<MessageBoxWindow*>(self);
    if (button == &box->first_) {
      // The answer of Esc also tells the kind of box: kNo means Yes/No, so the first button is
      // Yes.
      box->answer_ = box->escapeAnswer_ == BoxAnswer::kNo ? BoxAnswer::kYes : BoxAnswer::kOk;
    } else {
      box->answer_ = BoxAnswer::kNo;
    }
    box->hide();
  }

  // Must stay declared before answer_, which is initialised from it.
  BoxAnswer escapeAnswer_;
  BoxAnswer answer_;
  MessageIcon icon_;
  Fl_Box text_;
  PushButton first_;
  PushButton second_;
};

}  // namespace

BoxAnswer RunMessageBox(BoxType type, BoxButtons buttons, const std::string& text) {
  const Size size = MeasureText(text);
  const MessageBoxLayout layout =
      LayOutMessageBox(size.w, size.h, buttons == BoxButtons::kYesNo ? 2 : 1);
  MessageBoxWindow box(type, buttons, text, layout);
  RunModal(box);
  return box.answer();
}

}  // namespace installer::fltk
