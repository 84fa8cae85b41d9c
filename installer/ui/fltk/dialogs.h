// The installer's four windows, laid out as in layout.h. They hold their
// widgets as members (each widget removes itself from its window when it is
// destroyed) and report the person's actions through std::function hooks.
// Each window has its own X class ("FelohopSetupMain", "FelohopSetupBackdrop",
// "FelohopSetupCopy", "FelohopSetupMessage"; message boxes "FelohopSetupBox"),
// by which scripts and window rules find it.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "installer/ui/fltk/widgets.h"

namespace installer::fltk {

// Which way a window is being asked to close.
enum class CloseRequest { kEscape, kWindowManager };
CloseRequest CurrentCloseRequest();

// The main dialog: the message, the folder box with its browse button, and
// the start and cancel buttons.
class MainDialog : public Fl_Window {
 public:
  MainDialog();

  void SetMessage(const std::string& text);
  std::string DirText() const;
  void SetDirText(const std::string& text);
  // The folder browser of the browse button: a chosen folder replaces the
  // folder box's text; cancelling leaves it.
  void BrowseForFolder();

  std::function<void()> on_ok;
  std::function<void()> on_cancel;
  std::function<void()> on_close_request;  // the window manager's close

 private:
  Fl_Box messageLabel_;
  AccessLabel label1_;
  Fl_Input dirEdit_;
  PushButton dirButton_;
  Bevel bevel1_;
  PushButton okButton_;
  PushButton cancelButton_;
};

// The full-screen navy backdrop with the product's title.
class Backdrop : public Fl_Window {
 public:
  Backdrop();
  void SetTitle(const std::string& caption, const std::string& title);
  int handle(int event) override;

  std::function<void()> on_activate;  // clicked

 private:
  Fl_Box titleLabel_;
};

// The copy dialog: the clip, the progress bar, the step label and cancel.
class CopyDialog : public Fl_Window {
 public:
  explicit CopyDialog(std::span<const std::uint8_t> avi);

  ClipPlayer& animate() { return animate_; }
  // Sets the label (its width follows the text) and repaints it at once.
  void SetLabel(const std::string& text);
  const Fl_Box& label() const { return copyLabel_; }
  void SetProgressMax(int max);
  void SetProgressPosition(int position);
  const Fl_Progress& progress() const { return progress_; }

  std::function<void()> on_cancel;
  std::function<void()> on_close_request;

 private:
  ClipPlayer animate_;
  Fl_Progress progress_;
  Fl_Box copyLabel_;  // drawn before the button, so the button stays on top
  PushButton cancelButton_;
};

// The message dialog with one OK button.
class ShowDialog : public Fl_Window {
 public:
  ShowDialog();
  // Sets caption and text and shows the dialog modally until OK, Enter, Esc
  // or the window's close ends it.
  void Run(const std::string& caption, const std::string& text);

 private:
  Fl_Box messageLabel_;
  PushButton okButton_;
};

}  // namespace installer::fltk
