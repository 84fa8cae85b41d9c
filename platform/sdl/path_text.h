// File names as SDL takes them: UTF-8 text on every system (a path's own
// c_str() is wide text on Windows).
#pragma once

#include <filesystem>
#include <string>

namespace felohop {

inline std::string Utf8Path(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace felohop
