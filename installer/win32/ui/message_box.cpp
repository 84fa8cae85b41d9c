#include "installer/win32/ui/message_box.h"

#include "installer/core/messages.h"
#include "installer/win32/system/wide.h"
#include "installer/win32/system/windows_api.h"

namespace installer::win32 {

namespace {

// One box is open at a time on the one UI thread; the hook below needs to
// reach its state from a plain callback, so it lives in this frame's record.
struct BoxHook {
  HHOOK hook = nullptr;
  WNDPROC original = nullptr;
};
thread_local BoxHook* active_hook = nullptr;

// Esc (IDCANCEL) answers No in a Yes/No box, which has no cancel button.
LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM w, LPARAM l) {
  WNDPROC original = active_hook != nullptr ? active_hook->original : nullptr;
  if (message == WM_COMMAND && LOWORD(w) == IDCANCEL && GetDlgItem(box, IDNO) != nullptr) {
    w = MAKEWPARAM(IDNO, BN_CLICKED);
  }
  return CallWindowProcW(original, box, message, w, l);
}

// Renames the buttons when the box is about to be activated.
LRESULT CALLBACK CbtProc(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_ACTIVATE && active_hook != nullptr && active_hook->original == nullptr) {
    HWND box = reinterpret_cast<HWND>(w);
    SetDlgItemTextW(box, IDYES, Widen(messages::kYesButton).c_str());
    SetDlgItemTextW(box, IDNO, Widen(messages::kNoButton).c_str());
    SetDlgItemTextW(box, IDOK, Widen(messages::kOkButton).c_str());
    active_hook->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc)));
  }
  return CallNextHookEx(nullptr, code, w, l);
}

}  // namespace

BoxAnswer ShowMessageBox(void* owner, BoxType type, BoxButtons buttons, const std::string& text) {
  const std::wstring caption = Widen(messages::BoxCaption(type));
  UINT style = MB_SETFOREGROUND;
  switch (type) {
    case BoxType::kWarning:
      style |= MB_ICONWARNING;
      break;
    case BoxType::kError:
      style |= MB_ICONERROR;
      break;
    case BoxType::kConfirmation:
      style |= MB_ICONQUESTION;
      break;
  }
  style |= buttons == BoxButtons::kYesNo ? MB_YESNO | MB_DEFBUTTON1 : MB_OK;

  std::wstring body;
  for (wchar_t c : Widen(text)) {
    if (c == L'\n') body += L'\r';
    body += c;
  }

  BoxHook hook;
  BoxHook* outer = active_hook;
  active_hook = &hook;
  hook.hook = SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(static_cast<HWND>(owner), body.c_str(), caption.c_str(), style);
  if (hook.hook != nullptr) UnhookWindowsHookEx(hook.hook);
  active_hook = outer;

  if (buttons == BoxButtons::kOk) return BoxAnswer::kOk;
  return answer == IDYES ? BoxAnswer::kYes : BoxAnswer::kNo;
}

}  // namespace installer::win32
