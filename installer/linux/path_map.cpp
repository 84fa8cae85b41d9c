/*
 * Builds a Linux path in two steps: the first characters of the script's path choose a starting
 * folder, and the names that follow are appended to it one by one.
 */
#include "installer/linux/path_map.h"

#include <cctype>
#include <utility>

namespace installer::linux_layer {

PathMap::PathMap(std::string home, std::string disc_top)
    : home_(WithoutTrailingSlash(std::move(home))),
      disc_top_(WithoutTrailingSlash(std::move(disc_top))) {}

bool PathMap::HasDrive(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string PathMap::DriveFolder(char letter) const {
  return std::toupper(static_cast<unsigned char>(letter)) == 'C' ? home_ : std::string();
}

// A run of separators counts as one and a trailing one is dropped: with home "/home/u",
// "C:\Games\\x/" gives "/home/u/Games/x". A path with no drive or leading separator stays
// relative, and "." and ".." are copied as they are.
std::string PathMap::ToNative(const std::string& path) const {
  std::string result;
  std::size_t i = 0;
  if (HasDrive(path)) {
    result = DriveFolder(path[0]);
    if (result.empty()) return {};
    i = 2;
  } else if (!path.empty() && path[0] == '\\') {
    result = disc_top_;
  } else if (!path.empty() && path[0] == '/') {
    result = "/";
  }
  while (i < path.size()) {
    std::size_t stop = path.find_first_of("\\/", i);
    if (stop == std::string::npos) stop = path.size();
    if (stop > i) {
      if (!result.empty() && result.back() != '/') result.push_back('/');
      result.append(path, i, stop - i);
    }
    i = stop + 1;
  }
  return result;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace installer::linux_layer
