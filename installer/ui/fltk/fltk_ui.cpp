/*
 * Implements the installer's UI on the FLTK windows, carrying the core's calls to them and the
 * person's actions back. The hooks set in the constructor go through Notify or QueryClose to the
 * events object that Run holds, and are dropped outside Run and after CloseMain. Without a display
 * the windows still exist and keep their texts, but none is shown and questions are answered No.
 * Run loops until closed_ is set or no window is left, then hides everything.
 */
#include "installer/ui/fltk/fltk_ui.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include "installer/clip/resavi.h"
#include "installer/ui/fltk/dialogs.h"
#include "installer/ui/fltk/fonts.h"
#include "installer/ui/fltk/message_box.h"
#include "installer/ui/fltk/modal.h"
#include "installer/ui/fltk/x11_window.h"

namespace installer {
namespace {

using fltk::Backdrop;
using fltk::CopyDialog;
using fltk::MainDialog;
using fltk::ShowDialog;

class FltkUi final : public IInstallerUi {
 public:
  // The hooks capture this, and the windows that store them are owned by this object, so no hook
  // outlives it.
  explicit FltkUi(bool has_display)
      : hasDisplay_(has_display),
        main_(std::make_unique<MainDialog>()),
        back_(std::make_unique<Backdrop>()),
        show_(std::make_unique<ShowDialog>()),
        copy_(std::make_unique<CopyDialog>(felohop::installer::clip::ResaviClip())) {
    main_->on_ok = [this] { Notify(&IInstallerEvents::OkButtonClick); };
    main_->on_cancel = [this] { Notify(&IInstallerEvents::CancelButtonClick); };
    // The window manager's close box of the main dialog (which should have
    // none) acts as its cancel button does, question and all.
    main_->on_close_request = [this] { Notify(&IInstallerEvents::CancelButtonClick); };
    copy_->on_cancel = [this] { Notify(&IInstallerEvents::CopyCancelButtonClick); };
    copy_->on_close_request = [this] { QueryClose(); };
    back_->on_activate = [this] { Notify(&IInstallerEvents::BackdropActivated); };
    if (hasDisplay_) copy_->animate().Start();
  }

  ~FltkUi() override {
    // Run does the same when it ends; this covers a UI that was never run.
    copy_->animate().Stop();
    HideAll();
  }

  void SetMainCaption(const std::string& text) override { main_->copy_label(text.c_str()); }
  void SetMessageLabel(const std::string& text) override { main_->SetMessage(text); }
  std::string GetDirEdit() override { return main_->DirText(); }
  void SetDirEdit(const std::string& text) override { main_->SetDirText(text); }

  void ShowMain() override {
    // Noted even when nothing can be shown, because Run reads it to decide whether the main dialog
    // is to appear.
    mainHidden_ = false;
    if (!hasDisplay_ || closed_) return;
    // Shown, a dialog becomes the active window, as the one in use.
    fltk::ShowDialogWindow(*main_);
    fltk::KeepAbove(*main_, *back_);
    fltk::Activate(*main_);
  }
  void HideMain() override {
    mainHidden_ = true;
    main_->hide();
  }
  void CloseMain() override {
    // Unlike HideMain, this is final: closed_ is not reset, so the loop in Run ends, later hooks
    // are dropped and ShowMain does nothing.
    closed_ = true;
    main_->hide();
  }

  void ShowBackdrop(const std::string& caption, const std::string& title) override {
    back_->SetTitle(caption, title);
    // A second call while the backdrop is up changes only its texts.
    if (!hasDisplay_ || back_->shown()) return;
    back_->show();
    fltk::SetFrameWithoutButtons(*back_, fltk::Frame::kMaximisedWindow);
    // The dialogs stay above the backdrop even when it is clicked.
    fltk::KeepAbove(*main_, *back_);
    fltk::KeepAbove(*copy_, *back_);
    // Just shown counts as activated: the dialog in use comes back in front.
    Notify(&IInstallerEvents::BackdropActivated);
  }

  void ShowCopy() override {
    if (!hasDisplay_) return;
    fltk::ShowDialogWindow(*copy_);
    fltk::KeepAbove(*copy_, *back_);
    fltk::Activate(*copy_);
  }
  void HideCopy() override { copy_->hide(); }
  void SetCopyLabel(const std::string& text) override { copy_->SetLabel(text); }
  void SetProgressMax(int max) override { copy_->SetProgressMax(max); }
  void SetProgressPosition(int position) override { copy_->SetProgressPosition(position); }
  void StopAnimation() override { copy_->animate().Stop(); }

  void ShowMessageForm(const std::string& caption, const std::string& text) override {
    if (hasDisplay_) show_->Run(caption, text);
  }

  BoxAnswer MessageBox(BoxType type, BoxButtons buttons, const std::string& text) override {
    // A yes/no question nobody can see gets No, so nothing goes ahead on an unseen question.
    if (!hasDisplay_) return buttons == BoxButtons::kYesNo ? BoxAnswer::kNo : BoxAnswer::kOk;
    return fltk::RunMessageBox(type, buttons, text);
  }

  void MessageBeep() override {
    if (hasDisplay_) fl_beep(FL_BEEP_DEFAULT);
  }

  void BringApplicationToFront() override {
    // The copy dialog comes first: while it is shown it is the one in use, even if the main dialog
    // is shown as well.
    if (copy_->shown()) {
      fltk::Activate(*copy_);
    } else if (main_->shown()) {
      fltk::Activate(*main_);
    }
  }

  void BringToFront(Dialog dialog) override {
    // The two dialog classes share only their base, so one side is cast to give the conditional a
    // common type.
    Fl_Window& window = dialog == Dialog::kCopy ? static_cast<Fl_Window&>(*copy_) : *main_;
    fltk::Activate(window);
  }

  void ProcessMessages() override {
    if (hasDisplay_) Fl::check();
  }

  void Run(IInstallerEvents& events) override {
    // Set before any window is shown or FormShow runs, so that a hook fired during either already
    // reaches the core.
    events_ = &events;
    if (!mainHidden_) ShowMain();
    events.FormShow();
    // Ends on CloseMain or an allowed close, and also when no window is left
    // that could bring either.
    while (hasDisplay_ && !closed_ && Fl::first_window()) Fl::wait();
    events_ = nullptr;
    copy_->animate().Stop();
    HideAll();
  }

 private:
  void Notify(void (IInstallerEvents::*event)()) {
    // The state is checked at each call, not when the hook is set, so the hooks can be set before
    // Run supplies the events object.
    if (events_ && !closed_) (events_->*event)();
  }

  void QueryClose() {
    // A refusal from FormCloseQuery leaves the copy dialog open; consent ends the whole run
    // through CloseMain, not just this window.
    if (events_ && !closed_ && events_->FormCloseQuery()) CloseMain();
  }

  void HideAll() {
    copy_->hide();
    show_->hide();
    main_->hide();
    back_->hide();
    // The event loop may not run again, so the hiding is sent to the display here.
    if (hasDisplay_) Fl::flush();
  }

  bool hasDisplay_;
  // The windows in the order the program makes them.
  std::unique_ptr<MainDialog> main_;
  std::unique_ptr<Backdrop> back_;
  std::unique_ptr<ShowDialog> show_;
  std::unique_ptr<CopyDialog> copy_;
  IInstallerEvents* events_ = nullptr;  // set only while Run runs
  bool mainHidden_ = false;
  bool closed_ = false;
};

bool OpenDisplay() {
  if (fl_display) return true;
  // Tried here first because FLTK's own opening ends the program when there is no display; a
  // connection that succeeds is then handed to FLTK.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  fl_open_display(display);
  return true;
}

}  // namespace

std::unique_ptr<IInstallerUi> MakeFltkUi() {
  fltk::UseJapaneseFont();
  // The display has to be open before the windows are made, since their constructors use
  // fl_display to measure text and size the backdrop.
  const bool has_display = OpenDisplay();
  return std::make_unique<FltkUi>(has_display);
}

}  // namespace installer
