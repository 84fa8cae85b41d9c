/*
 * Widgets that add to FLTK what the dialogs need: Enter on buttons, labels whose access key moves
 * the focus, an etched line, message icons and a clip player. They take their place from a layout
 * rectangle and draw with FLTK's primitives. The player is driven by a timeout that advances the
 * animation and asks for a redraw, while drawing only paints the current frame.
 */
#include "installer/ui/fltk/widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "installer/ui/fltk/fonts.h"

namespace installer::fltk {
namespace {

bool IsEnter(int key) { return key == FL_Enter || key == FL_KP_Enter; }

const Fl_Color kShadow = fl_rgb_color(128, 128, 128);

}  // namespace

PushButton::PushButton(Rect r, const char* label, bool is_default)
    : Fl_Button(r.x, r.y, r.w, r.h, label), isDefault_(is_default) {
  labelfont(kDialogFont);
  labelsize(kFontSize);
}

int PushButton::handle(int event) {
  // FLTK offers a key to the focused widget as FL_KEYBOARD first, and sends FL_SHORTCUT when
  // nothing took it. Enter therefore presses the focused button, and the default one only if the
  // focus widget leaves the key unused.
  if (event == FL_KEYBOARD && Fl::focus() == this && IsEnter(Fl::event_key())) {
    do_callback();
    return 1;
  }
  if (event == FL_SHORTCUT && isDefault_ && IsEnter(Fl::event_key())) {
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

void PushButton::draw() {
  Fl_Button::draw();
  if (isDefault_) {
    fl_color(FL_BLACK);
    // Drawn after the button itself, which would otherwise paint over the black edge.
    fl_rect(x(), y(), w(), h());
  }
}

AccessLabel::AccessLabel(Rect r, const char* label, Fl_Widget* target)
    : Fl_Box(LeftAlignedLabelBox(r).x, r.y, LeftAlignedLabelBox(r).w, r.h, label), target_(target) {
  set_flag(SHORTCUT_LABEL);  // draw the access key underlined, as buttons do
  // Not clipped: like a label that sizes itself to its text, it may run a
  // few pixels past its nominal width when the font is wider.
  align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  labelfont(kDialogFont);
  labelsize(kFontSize);
}

int AccessLabel::handle(int event) {
  // test_shortcut() compares the key with the character after "&" in the label; a label without a
  // target ignores it.
  if (event == FL_SHORTCUT && target_ && test_shortcut()) {
    target_->take_focus();
    return 1;
  }
  return Fl_Box::handle(event);
}

Bevel::Bevel(Rect r) : Fl_Widget(r.x, r.y, r.w, r.h) {}

void Bevel::draw() {
  // The last column and row inside the widget: x 21 and width 500 give 520.
  const int r = x() + w() - 1;
  const int b = y() + h() - 1;
  fl_color(kShadow);
  fl_xyline(x(), y(), r);
  fl_yxline(x(), y(), b);
  // White comes second and so takes the two corners where it meets the grey lines.
  fl_color(FL_WHITE);
  fl_xyline(x(), b, r);
  fl_yxline(r, y(), b);
}

MessageIcon::MessageIcon(Rect r, BoxType type) : Fl_Widget(r.x, r.y, r.w, r.h), type_(type) {}

void MessageIcon::draw() {
  const int cx = x() + w() / 2;
  // Width alone sets the scale, so the rectangle should be square; at 32 pixels the mark's font is
  // 24 high.
  const int s = w();
  fl_font(FL_HELVETICA_BOLD, s * 3 / 4);
  const char* mark = "?";
  Fl_Color mark_colour = FL_WHITE;
  switch (type_) {
    case BoxType::kWarning:
      // A yellow triangle with a black edge and a black exclamation mark.
      fl_color(fl_rgb_color(255, 220, 0));
      fl_polygon(cx, y() + 1, x() + s - 1, y() + s - 2, x() + 1, y() + s - 2);
      fl_color(FL_BLACK);
      fl_loop(cx, y() + 1, x() + s - 1, y() + s - 2, x() + 1, y() + s - 2);
      mark = "!";
      mark_colour = FL_BLACK;
      break;
    case BoxType::kError:
      // A red disc with a white cross.
      fl_color(fl_rgb_color(220, 0, 0));
      fl_pie(x(), y(), s, s, 0, 360);
      fl_color(FL_WHITE);
      fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
      fl_line(x() + s / 4, y() + s / 4, x() + s * 3 / 4, y() + s * 3 / 4);
      fl_line(x() + s * 3 / 4, y() + s / 4, x() + s / 4, y() + s * 3 / 4);
      // The line style stays in force for later drawing, so it is put back to the default.
      fl_line_style(0);
      return;
    case BoxType::kConfirmation:
      // A blue disc with a white question mark.
      fl_color(fl_rgb_color(0, 64, 200));
      fl_pie(x(), y(), s, s, 0, 360);
      break;
  }
  fl_color(mark_colour);
  // The exclamation mark is moved down by a sixth, 5 pixels at 32, towards the wide part of the
  // triangle.
  fl_draw(mark, x(), y() + (type_ == BoxType::kWarning ? s / 6 : 0), s, s, FL_ALIGN_CENTER);
}

ClipPlayer::ClipPlayer(Rect r, std::span<const std::uint8_t> avi)
    : Fl_Widget(r.x, r.y, r.w, r.h), animation_(avi) {}

// A pending timeout holds a bare pointer to this player and must not outlive it.
ClipPlayer::~ClipPlayer() { Fl::remove_timeout(&ClipPlayer::Tick, this); }

void ClipPlayer::Start() {
  // A second start would add a second timeout and play the clip at double speed; an empty clip
  // needs none.
  if (playing_ || animation_.empty()) return;
  playing_ = true;
  Fl::add_timeout(animation_.period(), &ClipPlayer::Tick, this);
}

void ClipPlayer::Stop() {
  playing_ = false;
  Fl::remove_timeout(&ClipPlayer::Tick, this);
}

void ClipPlayer::Tick(void* self) {
  auto* player = static_cast<ClipPlayer*>(self);
  player->animation_.Advance();
  player->redraw();
  // Repeating counts from when the last timeout was due, not from now, so small delays do not add
  // up.
  Fl::repeat_timeout(player->animation_.period(), &ClipPlayer::Tick, self);
}

void ClipPlayer::draw() {
  const Fl_Color behind = parent() ? parent()->color() : color();
  unsigned char r = 0, g = 0, b = 0;
  // Resolves the parent's colour, which may be a palette index, to the RGB that replaces the
  // clip's background, so the frame blends into the dialog.
  Fl::get_color(behind, r, g, b);
  fl_color(behind);
  fl_rectf(x(), y(), w(), h());
  if (animation_.empty()) return;
  const auto rgb = animation_.Rgb({r, g, b});
  // Keeps a frame larger than the widget from painting over its neighbours.
  fl_push_clip(x(), y(), w(), h());
  fl_draw_image(rgb.data(), x(), y(), animation_.width(), animation_.height(), 3);
  fl_pop_clip();
}

}  // namespace installer::fltk
