// The user's data folder by the XDG rule, apart from the environment so that
// tests can give it any values.
#pragma once

#include <filesystem>

namespace felohop {

// $XDG_DATA_HOME when it is set and absolute; otherwise $HOME/.local/share,
// with "." standing in for an unset or empty $HOME.
std::filesystem::path XdgDataHome(const char* xdgDataHome, const char* home);

}  // namespace felohop
