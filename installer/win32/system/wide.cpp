/*
 * Converts text between UTF-8, UTF-16 and code page 932 with the Win32 conversion calls, and
 * builds native paths on top of that. Each conversion calls the system twice, first without a
 * buffer to learn the length and then into a string of that size. Widen and Narrow ask for no
 * error on malformed text, whereas the code page 932 pair returns nullopt for what it cannot
 * convert.
 */
#include "installer/win32/system/wide.h"

#include "installer/win32/system/windows_api.h"

namespace installer::win32 {

namespace {
constexpr UINT kShiftJis = 932;
}

std::wstring Widen(const std::string& utf8) {
  // The system call treats a length of zero as an error, so empty text is answered here. Passing
  // the length explicitly also keeps an ending zero out of the count.
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::optional<std::string> Cp932ToUtf8(const std::string& bytes) {
  if (bytes.empty()) return std::string();
  const int n = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes.data(),
                                    static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      wide.data(), n);
  return Narrow(wide);
}

std::optional<std::string> Utf8ToCp932(const std::string& text) {
  if (text.empty()) return std::string();
  const int wn = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                     static_cast<int>(text.size()), nullptr, 0);
  if (wn <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wn), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      wide.data(), wn);
  BOOL used_default = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a character missing from the code page could silently become a
  // similar one. With it the default character is used instead, which sets `used_default` and
  // leads to nullopt.
  const int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), wn, nullptr, 0,
                                    nullptr, &used_default);
  if (n <= 0 || used_default) return std::nullopt;
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), wn, out.data(), n, nullptr,
                      &used_default);
  if (used_default) return std::nullopt;
  return out;
}

namespace {

// "\\server\share..." (or "\\?\C:..." and "\\.\device", which have the same
// form): two separators, a name, a separator and another name.
bool IsShareRooted(const std::wstring& p) {
  // Five characters is the shortest match, as in "\\a\b"; "\\server" alone or with one trailing
  // separator is not enough.
  if (p.size() < 5 || p[0] != L'\\' || p[1] != L'\\' || p[2] == L'\\') return false;
  const std::size_t server_end = p.find(L'\\', 2);
  return server_end != std::wstring::npos && server_end + 1 < p.size() &&
         p[server_end + 1] != L'\\';
}

}  // namespace

// Turns slashes into backslashes, picks a prefix, then copies the rest with runs of separators
// reduced to one. Relative paths and those starting with a drive letter get no prefix.
std::wstring NativePath(const std::string& path, const std::wstring& own_root) {
  std::wstring p = Widen(path);
  for (wchar_t& c : p) {
    if (c == L'/') c = L'\\';
  }
  std::wstring prefix;
  std::size_t i = 0;
  const bool own_share = own_root.size() > 2 && own_root[0] == L'\\' && own_root[1] == L'\\';
  if (own_share && p.size() >= own_root.size() &&
      CompareStringOrdinal(p.data(), static_cast<int>(own_root.size()), own_root.data(),
                           static_cast<int>(own_root.size()), TRUE) == CSTR_EQUAL) {
    // The comparison ignores case, but the prefix is taken from the path, so its own spelling is
    // kept.
    prefix = p.substr(0, own_root.size());
    i = own_root.size();
  } else if (IsShareRooted(p)) {
    // Put in whole, since the loop below would reduce the leading pair to a single separator.
    prefix = L"\\\\";
    i = 2;
  } else if (!p.empty() && p[0] == L'\\') {
    prefix = own_root;
  }
  std::wstring out = prefix;
  for (; i < p.size(); ++i) {
    // `out` already holds the prefix, so "/dir//a" gives "C:\dir\a" whether `own_root` is "C:" or
    // "C:\".
    if (p[i] == L'\\' && !out.empty() && out.back() == L'\\') continue;
    out += p[i];
  }
  return out;
}

}  // namespace installer::win32
