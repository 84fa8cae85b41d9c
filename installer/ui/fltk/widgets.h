// Small widgets that give FLTK the behaviour of the installer's standard
// controls: push buttons with a default button and access keys, a label
// whose access key moves the focus, a lowered bevel, message-box icons and
// the clip player.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Widget.H>

#include <cstdint>
#include <span>

#include "installer/core/ui.h"
#include "installer/ui/fltk/clip_animation.h"
#include "installer/ui/fltk/layout.h"

namespace installer::fltk {

// FLTK draws a left- or right-aligned label 3 pixels in from its widget's
// edges; a widget made from this box draws its text exactly in `text`.
inline Rect LeftAlignedLabelBox(Rect text) { return {text.x - 3, text.y, text.w + 6, text.h}; }

// A push button. Its access key ("&Y" in the label) presses it, with or
// without Alt; Enter presses it when it has the focus, and presses the
// default button (drawn with a black frame) when the focus is elsewhere.
class PushButton : public Fl_Button {
 public:
  PushButton(Rect r, const char* label, bool is_default = false);
  int handle(int event) override;

 protected:
  void draw() override;

 private:
  bool isDefault_;
};

// A label whose access key ("&F") puts the focus into another widget; its
// text starts at r.x.
class AccessLabel : public Fl_Box {
 public:
  AccessLabel(Rect r, const char* label, Fl_Widget* target);
  int handle(int event) override;

 private:
  Fl_Widget* target_;  // not owned; a sibling in the same window
};

// A lowered bevel box: shadow on the top and left, highlight on the bottom
// and right; three pixels high it shows as an engraved rule.
class Bevel : public Fl_Widget {
 public:
  explicit Bevel(Rect r);

 protected:
  void draw() override;
};

// The icon of a message box: exclamation mark, stop sign or question mark.
class MessageIcon : public Fl_Widget {
 public:
  MessageIcon(Rect r, BoxType type);

 protected:
  void draw() override;

 private:
  BoxType type_;
};

// Plays a clip at its top-left corner, its background transparent (the
// colour of the parent shows), looping until stopped.
class ClipPlayer : public Fl_Widget {
 public:
  ClipPlayer(Rect r, std::span<const std::uint8_t> avi);
  ~ClipPlayer() override;
  ClipPlayer(const ClipPlayer&) = delete;
  ClipPlayer& operator=(const ClipPlayer&) = delete;

  void Start();
  // Stops on the current frame.
  void Stop();
  bool playing() const { return playing_; }
  const ClipAnimation& animation() const { return animation_; }

 protected:
  void draw() override;

 private:
  static void Tick(void* self);
  ClipAnimation animation_;
  bool playing_ = false;
};

}  // namespace installer::fltk
