// The running program's own file on Windows.
#include "platform/files/program_path.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <system_error>

namespace felohop {

std::filesystem::path ProgramPath(const char* argv0) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) break;
    // A path that does not fit is cut and the buffer's full size returned, so only a smaller n
    // proves the path whole. Otherwise the buffer doubles, from 260 characters to 520, and the
    // call is repeated.
    if (n < buffer.size()) return std::filesystem::path(buffer.substr(0, n));
    buffer.resize(buffer.size() * 2);
  }
  std::error_code ec;
  std::filesystem::path given = argv0 ? argv0 : "felohop";
  std::filesystem::path absolute = std::filesystem::absolute(given, ec);
  return ec ? given : absolute;
}

}  // namespace felohop
