// The four dialogs and the message loop of setup.exe on Windows.
#include "installer/win32/ui/win32_ui.h"

#include "installer/win32/system/wide.h"
#include "installer/win32/system/win32_system.h"
#include "installer/win32/system/windows_api.h"
#include "installer/win32/ui/folder_browser.h"
#include "installer/win32/ui/layout.h"
#include "installer/win32/ui/message_box.h"
#include "installer/win32/ui/resource_ids.h"
// clang-format off
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <map>

namespace installer::win32 {

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
// Posted to the backdrop when it has been activated: the dialog in use is
// brought to the front once that activation is over.
constexpr UINT kBackdropActivated = WM_APP + 1;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// "ＭＳ Ｐゴシック"
constexpr wchar_t kFontFace[] = L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";

// Deletes a GDI object when it goes out of scope.
template <typename T>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(T h) : h_(h) {}
  // A copy would delete the same handle a second time, so copying is ruled out.
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() {
    if (h_ != nullptr) DeleteObject(h_);
  }
  T get() const { return h_; }

 private:
  T h_ = nullptr;
};

// A label that sizes itself: as wide as its text, never narrower than its
// design width (kept in the window's user data when it is first laid out).
void GrowToText(HWND label) {
  const int length = GetWindowTextLengthW(label);
  // One character more than the text, for the null that GetWindowTextW writes; the resize then
  // cuts the string to what was really copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), length + 1)));
  HDC dc = GetDC(label);
  // A fresh device context has the system font selected. The text must be measured in the label's
  // own font, so the label needs its WM_SETFONT before this function runs.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE extent = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  // The label's font must not stay selected when the context is given back.
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  RECT r;
  GetWindowRect(label, &r);
  // Lay stores this number. It is zero before that, and the width of the text then decides alone.
  const int design_width = static_cast<int>(GetWindowLongPtrW(label, GWLP_USERDATA));
  const int width = std::max<int>(extent.cx, design_width);
  SetWindowPos(label, nullptr, 0, 0, width, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Three dialogs live as long as this object and are only shown and hidden; the message dialog is
// made anew for each call. Window messages go from DialogProc through Handle to Command, and they
// reach the installer's logic through `events_`, which is set only while Run is active.
class Win32Ui final : public IInstallerUi {
 public:
  Win32Ui(HINSTANCE instance, Win32System& system);
  ~Win32Ui() override;

  void SetMainCaption(const std::string& text) override {
    SetWindowTextW(main_, Widen(text).c_str());
  }
  void SetMessageLabel(const std::string& text) override {
    SetDlgItemTextW(main_, IDC_MESSAGE_LABEL, Widen(text).c_str());
  }
  std::string GetDirEdit() override;
  void SetDirEdit(const std::string& text) override {
    SetDlgItemTextW(main_, IDC_DIR_EDIT, Widen(text).c_str());
  }
  void ShowMain() override;
  void HideMain() override;
  void CloseMain() override;
  void ShowBackdrop(const std::string& caption, const std::string& title) override;
  void ShowCopy() override;
  void HideCopy() override { ShowWindow(copy_, SW_HIDE); }
  void SetCopyLabel(const std::string& text) override;
  void SetProgressMax(int max) override {
    SendDlgItemMessageW(copy_, IDC_COPY_PROGRESS, PBM_SETRANGE32, 0, max);
  }
  void SetProgressPosition(int position) override;
  void StopAnimation() override { SendDlgItemMessageW(copy_, IDC_COPY_ANIMATE, ACM_STOP, 0, 0); }
  void ShowMessageForm(const std::string& caption, const std::string& text) override;
  BoxAnswer MessageBox(BoxType type, BoxButtons buttons, const std::string& text) override {
    return ShowMessageBox(ActiveDialog(), type, buttons, text);
  }
  // The leading "::" picks the Windows function; without it the member would call itself.
  void MessageBeep() override { ::MessageBeep(0); }
  void BringApplicationToFront() override;
  void BringToFront(Dialog dialog) override;
  void ProcessMessages() override;
  void Run(IInstallerEvents& events) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l);
  INT_PTR Handle(HWND dialog, int id, UINT message, WPARAM w, LPARAM l);
  // A click on a button (WM_COMMAND) of the dialog `id`.
  INT_PTR Command(HWND dialog, int id, WPARAM w);
  HWND Make(int id);
  // Places the controls of `dialog` (template `id`) at their pixels and gives them their fonts.
  void Lay(HWND dialog, int id);
  HFONT Font(int height, bool bold_italic);
  HWND ActiveDialog() const;
  // One message through the dialogs' keyboard handling.
  void Dispatch(MSG& msg);
  void AskClose();

  HINSTANCE instance_;
  // Held by reference, so it has to outlive this object, whose destructor still calls it.
  Win32System& system_;
  IInstallerEvents* events_ = nullptr;
  // One font for each pair of pixel height and style. The controls only borrow the handles; the
  // destructor's body destroys the windows before these members are deleted.
  std::map<std::pair<int, bool>, std::unique_ptr<GdiObject<HFONT>>> fonts_;
  // Handed to Windows whenever the backdrop paints, so it has to live as long as that window.
  GdiObject<HBRUSH> navy_{CreateSolidBrush(kNavy)};
  HWND main_ = nullptr;
  HWND back_ = nullptr;
  HWND copy_ = nullptr;
  // Remembers a HideMain that came before Run, which would otherwise show the main dialog.
  bool main_hidden_ = false;
  // Ends both message loops. Nothing sets it back, so a closed object cannot run again.
  bool closed_ = false;
  // The message dialog's texts while it opens.
  std::wstring show_caption_, show_text_;
};

// What DialogProc needs before WM_INITDIALOG has stored it in the window.
struct Creation {
  Win32Ui* ui;
  int id;
};

Win32Ui::Win32Ui(HINSTANCE instance, Win32System& system) : instance_(instance), system_(system) {
  // The window classes of the animation and the progress bar must be registered before a template
  // that uses them is created.
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_ANIMATE_CLASS | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  // The order of the program's forms: main dialog, backdrop, copy dialog
  // (the message dialog is made each time it is shown).
  main_ = Make(IDD_MAIN);
  back_ = Make(IDD_BACK);
  copy_ = Make(IDD_COPY);
  // The dialogs are owned by the backdrop, so that the system keeps them in
  // front of it whichever window is active.
  for (HWND dialog : {main_, copy_}) {
    // For a top-level window this index sets the owner, not a parent. It is set afterwards because
    // the main dialog is made before the backdrop exists.
    SetWindowLongPtrW(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(back_));
  }
  system_.SetOwnerWindow(main_);
  // The clip plays from the start, over and over, until the run stops it.
  HWND animate = GetDlgItem(copy_, IDC_COPY_ANIMATE);
  SendMessageW(animate, ACM_OPENW, reinterpret_cast<WPARAM>(instance_),
               reinterpret_cast<LPARAM>(L"RESAVI"));
  // -1 repeats without end, and the pair 0 and 0xFFFF means from the first to the last frame.
  SendMessageW(animate, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
}

Win32Ui::~Win32Ui() {
  // Taken back first, so that the system layer does not keep the handle of a destroyed window.
  system_.SetOwnerWindow(nullptr);
  for (HWND w : {copy_, back_, main_}) {
    if (w != nullptr) DestroyWindow(w);
  }
}

HWND Win32Ui::Make(int id) {
  // A local is enough: WM_INITDIALOG reads it before CreateDialogParamW returns.
  Creation creation{this, id};
  return CreateDialogParamW(instance_, MAKEINTRESOURCEW(id), nullptr, &DialogProc,
                            reinterpret_cast<LPARAM>(&creation));
}

HFONT Win32Ui::Font(int height, bool bold_italic) {
  auto& slot = fonts_[{height, bold_italic}];
  if (!slot) {
    // A negative height asks for the height of the characters, a positive one would mean the whole
    // cell with its internal leading.
    slot = std::make_unique<GdiObject<HFONT>>(
        CreateFontW(-height, 0, 0, 0, bold_italic ? FW_BOLD : FW_NORMAL, bold_italic, FALSE, FALSE,
                    SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    VARIABLE_PITCH | FF_SWISS, kFontFace));
  }
  return slot->get();
}

void Win32Ui::Lay(HWND dialog, int id) {
  const DialogLayout* layout = LayoutOf(id);
  if (layout == nullptr) return;
  // At this value Scale returns its input, so the dialogs that do not follow the screen keep their
  // design pixels. At 96 dpi a 75 by 25 button of a scaling dialog becomes 60 by 20.
  int dpi = kDesignDpi;
  if (layout->scales_with_dpi) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  auto px = [&](int v) { return Scale(v, dpi); };

  const HFONT dialog_font = Font(px(kFontHeight), false);
  SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(dialog_font), FALSE);
  for (const ControlPlace& c : layout->controls) {
    HWND control = GetDlgItem(dialog, c.id);
    if (control == nullptr) continue;
    MoveWindow(control, px(c.left), px(c.top), px(c.width), px(c.height), FALSE);
    const HFONT font = c.font_height != 0 ? Font(px(c.font_height), c.bold_italic) : dialog_font;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (c.grows_with_text) {
      // The order counts: GrowToText reads the width stored here and measures with the font set
      // just above.
      SetWindowLongPtrW(control, GWLP_USERDATA, px(c.width));
      GrowToText(control);
    }
  }
  // The client area has the layout's size; the window is centred on the screen.
  RECT frame = {0, 0, px(layout->client_width), px(layout->client_height)};
  // Adds the caption and borders that the dialog's own styles call for. Left and top usually
  // become negative, so the outer size is taken as a difference.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Win32Ui::DialogProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    const auto* creation = reinterpret_cast<const Creation*>(l);
    // Messages that arrive before WM_INITDIALOG find no pointer here and are left to the default
    // handling below.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(creation->ui));
    // The user slot already holds the object, so the template number goes into a window property.
    SetPropW(dialog, L"FelohopDialog",
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(creation->id)));
  }
  // A property has to be removed by the code that set it before the window is gone.
  if (message == WM_NCDESTROY) RemovePropW(dialog, L"FelohopDialog");
  auto* ui = reinterpret_cast<Win32Ui*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (ui == nullptr) return FALSE;
  const int id = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(dialog, L"FelohopDialog")));
  return ui->Handle(dialog, id, message, w, l);
}

INT_PTR Win32Ui::Handle(HWND dialog, int id, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG:
      Lay(dialog, id);
      if (id == IDD_SHOW) {
        SetWindowTextW(dialog, show_caption_.c_str());
        SetDlgItemTextW(dialog, IDC_SHOW_LABEL, show_text_.c_str());
      }
      return TRUE;
    case WM_CTLCOLORDLG:
      if (id == IDD_BACK) return reinterpret_cast<INT_PTR>(navy_.get());
      return FALSE;
    case WM_CTLCOLORSTATIC:
      if (id == IDD_BACK) {
        HDC dc = reinterpret_cast<HDC>(w);
        SetTextColor(dc, kWhite);
        // The brush fills only the area around the text; the cells behind the letters take this
        // colour.
        SetBkColor(dc, kNavy);
        return reinterpret_cast<INT_PTR>(navy_.get());
      }
      return FALSE;
    case WM_ACTIVATE:
      if (id == IDD_BACK && LOWORD(w) != WA_INACTIVE) {
        // Activating another window from inside this activation does not
        // hold: the dialog manager then gives the keyboard focus back to the
        // backdrop. So the answer waits until the activation is done, and
        // the backdrop, which has nothing to type into, takes no focus.
        PostMessageW(dialog, kBackdropActivated, 0, 0);
        return TRUE;
      }
      return FALSE;
    case kBackdropActivated:
      if (events_ != nullptr) events_->BackdropActivated();
      return TRUE;
    case WM_CLOSE:
      if (id == IDD_SHOW) {
        EndDialog(dialog, IDOK);
      } else if (id == IDD_MAIN || id == IDD_COPY) {
        AskClose();
      }
      // The backdrop gets here without any action, so its own close command does nothing.
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, id, w);
    default:
      (void)l;
      return FALSE;
  }
}

INT_PTR Win32Ui::Command(HWND dialog, int id, WPARAM w) {
  // Edit controls report changes through WM_COMMAND too, with other codes. Enter and Esc in a
  // dialog arrive as IDOK and IDCANCEL with the code of a click.
  if (HIWORD(w) != BN_CLICKED) return FALSE;
  const int control = LOWORD(w);
  if (id == IDD_SHOW && (control == IDOK || control == IDCANCEL)) {
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (events_ == nullptr) return FALSE;
  // Esc sends IDCANCEL, which matches no branch for the main or copy dialog, so it neither cancels
  // nor closes them; their cancel buttons have numbers of their own.
  if (id == IDD_MAIN && control == IDOK) {
    events_->OkButtonClick();
  } else if (id == IDD_MAIN && control == IDC_CANCEL_BUTTON) {
    events_->CancelButtonClick();
  } else if (id == IDD_MAIN && control == IDC_DIR_BUTTON) {
    // When the browser is cancelled the typed folder stays as it is.
    if (auto folder = BrowseForFolder(main_)) SetDirEdit(*folder);
  } else if (id == IDD_COPY && control == IDC_COPY_CANCEL) {
    events_->CopyCancelButtonClick();
  }
  return TRUE;
}

std::string Win32Ui::GetDirEdit() {
  HWND edit = GetDlgItem(main_, IDC_DIR_EDIT);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void Win32Ui::ShowMain() {
  main_hidden_ = false;
  ShowWindow(main_, SW_SHOW);
}

void Win32Ui::HideMain() {
  main_hidden_ = true;
  ShowWindow(main_, SW_HIDE);
}

void Win32Ui::CloseMain() {
  closed_ = true;
  // The empty message wakes GetMessageW in Run, which would otherwise sleep on without looking at
  // `closed_`.
  PostMessageW(nullptr, WM_NULL, 0, 0);
}

void Win32Ui::ShowBackdrop(const std::string& caption, const std::string& title) {
  SetWindowTextW(back_, Widen(caption).c_str());
  SetDlgItemTextW(back_, IDC_TITLE_LABEL, Widen(title).c_str());
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(back_, HWND_BOTTOM, work.left, work.top, work.right - work.left,
               work.bottom - work.top, SWP_NOACTIVATE);
  ShowWindow(back_, SW_SHOWMAXIMIZED);
  // Showing the backdrop maximised activates it, so the main dialog is fetched back in front if it
  // is visible.
  BringToFront(Dialog::kMain);
}

void Win32Ui::ShowCopy() {
  ShowWindow(copy_, SW_SHOW);
  SetForegroundWindow(copy_);
}

void Win32Ui::SetCopyLabel(const std::string& text) {
  HWND label = GetDlgItem(copy_, IDC_COPY_LABEL);
  SetWindowTextW(label, Widen(text).c_str());
  GrowToText(label);
  // Repaints at once instead of waiting for the message loop, so that the label stays current
  // during long work. The whole dialog is invalidated because a label that shrinks uncovers its
  // background.
  InvalidateRect(copy_, nullptr, TRUE);
  UpdateWindow(copy_);
}

void Win32Ui::SetProgressPosition(int position) {
  HWND bar = GetDlgItem(copy_, IDC_COPY_PROGRESS);
  SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  UpdateWindow(bar);
}

void Win32Ui::ShowMessageForm(const std::string& caption, const std::string& text) {
  // The texts must be in place before the call below, which reads them in WM_INITDIALOG and
  // returns only when the dialog has been closed.
  show_caption_ = Widen(caption);
  show_text_ = Widen(text);
  Creation creation{this, IDD_SHOW};
  DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_SHOW), ActiveDialog(), &DialogProc,
                  reinterpret_cast<LPARAM>(&creation));
}

void Win32Ui::BringApplicationToFront() {
  if (HWND w = ActiveDialog()) SetForegroundWindow(w);
}

void Win32Ui::BringToFront(Dialog dialog) {
  HWND window = dialog == Dialog::kCopy ? copy_ : main_;
  // A hidden dialog is left alone; the call does not show it.
  if (!IsWindowVisible(window)) return;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window);
}

HWND Win32Ui::ActiveDialog() const {
  // The copy dialog comes first if both are visible. With neither visible the result is null, and
  // boxes open without an owner.
  if (IsWindowVisible(copy_)) return copy_;
  if (IsWindowVisible(main_)) return main_;
  return nullptr;
}

void Win32Ui::Dispatch(MSG& msg) {
  for (HWND dialog : {main_, copy_, back_}) {
    // The first dialog that accepts the message has also delivered it, so handing it on would
    // process it twice.
    if (dialog != nullptr && IsDialogMessageW(dialog, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32Ui::ProcessMessages() {
  MSG msg;
  // Takes what is waiting and returns without blocking, so that long work can call it in between.
  while (!closed_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message has been taken from the queue and Run will not see it, so the flag
      // carries it over.
      closed_ = true;
      break;
    }
    Dispatch(msg);
  }
}

void Win32Ui::AskClose() {
  if (events_ != nullptr && events_->FormCloseQuery()) CloseMain();
}

void Win32Ui::Run(IInstallerEvents& events) {
  events_ = &events;
  if (!main_hidden_) {
    ShowWindow(main_, SW_SHOW);
    SetForegroundWindow(main_);
  }
  // May pump messages and even close the program, which is why the loop tests `closed_` before it
  // waits for the first time.
  events.FormShow();
  MSG msg;
  while (!closed_ && GetMessageW(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
  // From here on late messages no longer reach the caller's object, which may be gone once Run has
  // returned.
  events_ = nullptr;
  for (HWND w : {copy_, back_, main_}) ShowWindow(w, SW_HIDE);
}

}  // namespace

// The result keeps a reference to `system`, which has to live longer than the returned object.
std::unique_ptr<IInstallerUi> MakeWin32Ui(void* instance, Win32System& system) {
  return std::make_unique<Win32Ui>(static_cast<HINSTANCE>(instance), system);
}

}  // namespace installer::win32
