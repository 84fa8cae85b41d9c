// The running program's own file, with links resolved.
#pragma once

#include <filesystem>

namespace felohop {

// The executable's absolute path; falls back to argv0 when the system cannot tell.
std::filesystem::path ProgramPath(const char* argv0);

}  // namespace felohop
