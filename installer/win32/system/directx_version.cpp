#include "installer/win32/system/directx_version.h"

#include <cwchar>
#include <string>
#include <vector>

#include "installer/win32/system/wide.h"
#include "installer/win32/system/windows_api.h"

namespace installer::win32 {

int DirectXVersionFromFileVersion(const std::string& v) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Windows Vista and later number DDRAW.DLL after themselves ("6.1.7600.16385"
  // on Windows 7, "10.0.19041.1" on Windows 10), which the rule below would
  // read as 0: every such system would be sent to the disc's DirectX setup at
  // each start and never install. They all carry DirectX 9 or later.
  std::size_t n = 0;
  while (n < v.size() && n < 3 && digit(v[n])) ++n;
  if (n > 0 && n < v.size() && v[n] == '.' && std::stoi(v.substr(0, n)) >= 6) return 9;
  if (!v.empty() && v[0] == '5') return 8;
  if (v.size() >= 4 && digit(v[2]) && digit(v[3])) return (v[2] - '0') * 10 + (v[3] - '0');
  return 0;
}

std::wstring ReadFileVersionText(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};

  struct Translation {
    WORD language;
    WORD code_page;
  };
  void* data = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &data, &length) ||
      length < sizeof(Translation)) {
    return {};
  }
  const Translation first = *static_cast<const Translation*>(data);
  wchar_t query[64];
  std::swprintf(query, 64, L"\\StringFileInfo\\%04X%04X\\FileVersion",
                static_cast<unsigned>(first.language), static_cast<unsigned>(first.code_page));
  if (!VerQueryValueW(block.data(), query, &data, &length) || length == 0) return {};
  // `length` counts characters, including the ending zero when there is one.
  std::wstring text(static_cast<const wchar_t*>(data), length);
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

int SystemDirectXVersion() {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 0;
  const std::wstring path = std::wstring(folder, n) + L"\\DDRAW.DLL";
  return DirectXVersionFromFileVersion(Narrow(ReadFileVersionText(path)));
}

}  // namespace installer::win32
