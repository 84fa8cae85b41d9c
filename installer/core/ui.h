// The installer's view of the person in front of it: the four dialogs, the
// message boxes and the event loop. The core drives it; the toolkit layer
// (installer/ui/fltk) and the scripted test UI (installer/ui/scripted)
// implement it. All text is UTF-8; a line break in a text is "\n".
#pragma once

#include <memory>
#include <string>

namespace installer {

// The three kinds of standard message box, each with its own caption and icon:
// warning "警告" (exclamation mark), error "ｴﾗｰ" (stop sign), confirmation "確認"
// (question mark). The captions and button texts every UI shows are in
// messages.h.
enum class BoxType { kWarning, kError, kConfirmation };

// The two button sets: Yes "はい(&Y)" + No "いいえ(&N)" (Yes is the default,
// Esc answers No), or a single "OK" (the default).
enum class BoxButtons { kYesNo, kOk };

// The button that closed a message box.
enum class BoxAnswer { kYes, kNo, kOk };

// The dialogs that can be brought to the front.
enum class Dialog { kMain, kCopy };

// What the UI reports back to the core; the core's main dialog
// (TMessageForm) implements it. Every call arrives on the UI thread, from
// inside IInstallerUi::Run or from inside ProcessMessages / a modal dialog.
class IInstallerEvents {
 public:
  virtual ~IInstallerEvents() = default;
  // The main dialog was shown for the first time (also called once when the
  // main dialog is hidden, as in uninstall mode). Runs the start-up actions.
  virtual void FormShow() = 0;
  // The start button "開始" (or Enter) of the main dialog was pressed.
  virtual void OkButtonClick() = 0;
  // The cancel button "中止" of the main dialog was pressed.
  virtual void CancelButtonClick() = 0;
  // The cancel button "中止" of the copy dialog was pressed.
  virtual void CopyCancelButtonClick() = 0;
  // The window system asks to close the main dialog (or the copy dialog);
  // returns true when it may close, after which the UI calls nothing more
  // and Run returns. The core's own closing goes through IInstallerUi::CloseMain.
  virtual bool FormCloseQuery() = 0;
  // The backdrop was activated (clicked or just shown); the core answers by
  // bringing the dialog in use to the front through IInstallerUi::BringToFront.
  virtual void BackdropActivated() = 0;
};

// The dialogs and message boxes. Operations never fail visibly: a UI that
// cannot show something (for example no display) ignores the call and, for a
// question, returns the answer given for Esc/close (kNo, or kOk for OK boxes).
class IInstallerUi {
 public:
  virtual ~IInstallerUi() = default;

  // --- main dialog (TMessageForm) ---
  // Sets the main dialog's caption.
  virtual void SetMainCaption(const std::string& text) = 0;
  // Sets MessageLabel of the main dialog.
  virtual void SetMessageLabel(const std::string& text) = 0;
  // Returns the text of the folder box DirEdit (empty when there is none).
  virtual std::string GetDirEdit() = 0;
  // Replaces the text of the folder box DirEdit.
  virtual void SetDirEdit(const std::string& text) = 0;
  // Shows the main dialog (no effect when shown).
  virtual void ShowMain() = 0;
  // Hides the main dialog (no effect when hidden). Before Run, the dialog is
  // not shown when Run starts.
  virtual void HideMain() = 0;
  // Closes the main dialog for good: Run returns as soon as the current
  // callback returns. Asks no question (the core asks FormCloseQuery itself).
  virtual void CloseMain() = 0;

  // --- backdrop (TBackForm) ---
  // Shows the full-screen navy backdrop with this window caption and this
  // title line (TitleLabel); it stays until the program ends.
  virtual void ShowBackdrop(const std::string& caption, const std::string& title) = 0;

  // --- copy dialog (TCopyForm) ---
  // Shows the copy dialog (its clip has played since the UI was made).
  virtual void ShowCopy() = 0;
  // Hides the copy dialog.
  virtual void HideCopy() = 0;
  // Sets CopyLabel and repaints it at once.
  virtual void SetCopyLabel(const std::string& text) = 0;
  // Sets the progress bar's maximum (0..65535; the minimum stays 0).
  virtual void SetProgressMax(int max) = 0;
  // Sets the progress bar's position (0..max) and repaints it at once.
  virtual void SetProgressPosition(int position) = 0;
  // Stops the clip of the copy dialog (it stays on its current frame).
  virtual void StopAnimation() = 0;

  // --- message dialog (TShowForm) ---
  // Shows the message dialog with this caption and text modally; returns
  // when its OK button (or Enter/Esc/close) ends it.
  virtual void ShowMessageForm(const std::string& caption, const std::string& text) = 0;

  // --- message boxes and the rest ---
  // Shows a standard message box modally; returns the button pressed
  // (Esc/close gives kNo for Yes/No boxes and kOk for OK boxes).
  virtual BoxAnswer MessageBox(BoxType type, BoxButtons buttons, const std::string& text) = 0;
  // Plays the default beep (the display's bell); nothing when there is none.
  virtual void MessageBeep() = 0;
  // Brings the application (its dialog in use) to the foreground.
  virtual void BringApplicationToFront() = 0;
  // Brings one dialog to the front.
  virtual void BringToFront(Dialog dialog) = 0;
  // Handles every pending window-system event (repaints, clicks) and returns
  // without waiting; callbacks into IInstallerEvents may run inside it.
  virtual void ProcessMessages() = 0;
  // Shows the main dialog unless HideMain was called, calls events.FormShow()
  // once, then handles events until CloseMain is called or FormCloseQuery
  // allows a close; returns then. `events` must outlive the call.
  virtual void Run(IInstallerEvents& events) = 0;
};

}  // namespace installer
