/*
 * Runs the shell's modal folder picker and turns the picked item into a UTF-8 path. The shell's
 * allocator is fetched first, because it supplies the name buffer and frees the item lists the
 * shell hands out, so it is released last on every way out.
 */
#include "installer/win32/ui/folder_browser.h"

#include "installer/win32/system/wide.h"
#include "installer/win32/system/windows_api.h"
// clang-format off
#include <objbase.h>
#include <shlobj.h>
// clang-format on

namespace installer::win32 {

std::optional<std::string> BrowseForFolder(void* owner) {
  HWND window = static_cast<HWND>(owner);
  IMalloc* allocator = nullptr;
  if (FAILED(SHGetMalloc(&allocator)) || allocator == nullptr) return std::nullopt;
  auto* display_name = static_cast<wchar_t*>(allocator->Alloc(MAX_PATH * sizeof(wchar_t)));
  if (display_name == nullptr) {
    allocator->Release();
    return std::nullopt;
  }
  std::optional<std::string> chosen;
  LPITEMIDLIST root = nullptr;
  if (SUCCEEDED(SHGetSpecialFolderLocation(window, CSIDL_DRIVES, &root))) {
    BROWSEINFOW info = {};
    info.hwndOwner = window;
    info.pidlRoot = root;
    info.pszDisplayName = display_name;
    // インストールするフォルダを選択して下さい
    info.lpszTitle =
        L"\u30A4\u30F3\u30B9\u30C8\u30FC\u30EB\u3059\u308B\u30D5\u30A9\u30EB\u30C0\u3092"
        L"\u9078\u629E\u3057\u3066\u4E0B\u3055\u3044";
    // Limits the choice to items of the file system. Should the conversion to a path still fail,
    // `chosen` stays empty, as it does after a cancel.
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST picked = SHBrowseForFolderW(&info);
    if (picked != nullptr) {
      wchar_t path[MAX_PATH];
      if (SHGetPathFromIDListW(picked, path)) chosen = Narrow(path);
      allocator->Free(picked);
    }
    allocator->Free(root);
  }
  allocator->Free(display_name);
  allocator->Release();
  return chosen;
}

}  // namespace installer::win32
