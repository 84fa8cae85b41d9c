// How Windows-style paths of a script become Linux paths: "\" and "/" both
// separate folders; "C:" is the user's home folder; a path that begins with
// a single "\" and no drive starts at the top of the disc (the folder that
// holds the program); a path that begins with "/" is a Linux path already.
#pragma once

#include <string>

namespace installer::linux_layer {

class PathMap {
 public:
  // `home`: what C: stands for; `disc_top`: the folder that holds the program.
  PathMap(std::string home, std::string disc_top);

  // The Linux path; empty when the path names a drive that is not mapped.
  std::string ToNative(const std::string& path) const;
  // The folder that stands for drive `letter`; empty when none does.
  std::string DriveFolder(char letter) const;
  // True when the path begins with a drive letter and a colon.
  static bool HasDrive(const std::string& path);

 private:
  std::string home_;
  std::string disc_top_;
};

// Drops a trailing "/" (but keeps "/" itself).
std::string WithoutTrailingSlash(std::string path);

}  // namespace installer::linux_layer
