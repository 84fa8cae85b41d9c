// The folder browser of the main dialog's "参照..." button.
#pragma once

#include <optional>
#include <string>

namespace installer::fltk {

// Shows FLTK's directory chooser (X class "FelohopSetupBrowser"), starting
// at the top of the file system (as the drives folder offers every drive),
// with the given title and Japanese texts. Returns the chosen folder's full
// path, or nothing when the person cancelled or the chooser failed.
std::optional<std::string> BrowseForFolder(const char* title);

// A chosen folder as the folder box shows it: "." and ".." resolved (the
// chooser completes a typed "/" with ".."), and without the trailing "/"
// that it leaves after a folder it went into ("/" itself stays).
std::string FolderPath(std::string chosen);

}  // namespace installer::fltk
