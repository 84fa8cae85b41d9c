/*
 * Asks the kernel's link for the running executable first, then falls back to argv0 made absolute,
 * or unchanged if even that fails.
 */
#include "platform/files/program_path.h"

#include <system_error>

namespace felohop {

std::filesystem::path ProgramPath(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  std::filesystem::path given = argv0 ? argv0 : "felohop";
  std::filesystem::path absolute = std::filesystem::absolute(given, ec);
  return ec ? given : absolute;
}

}  // namespace felohop
