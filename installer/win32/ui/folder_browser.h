// The shell's folder browser of the main dialog's "参照..." button.
#pragma once

#include <optional>
#include <string>

namespace installer::win32 {

// Lets the user pick a file-system folder below My Computer; the chosen
// folder's path (UTF-8), or nullopt when the user cancelled or the shell failed.
std::optional<std::string> BrowseForFolder(void* owner);

}  // namespace installer::win32
