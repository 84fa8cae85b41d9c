// The shortcut on Linux: a freedesktop desktop entry that starts a program
// in a working folder.
#pragma once

#include <string>

namespace installer::linux_layer {

// The text of a desktop entry named `name` that runs `program` in `working_dir`.
std::string DesktopEntryText(const std::string& name, const std::string& program,
                             const std::string& working_dir);

// One argument of an Exec line: quoted, with the characters the quoting
// reserves escaped and "%" doubled, before the escaping of string values.
std::string ExecArgument(const std::string& argument);

// A value escaped as desktop entries escape strings ("\\", "\n", "\t", "\r").
std::string EscapeValue(const std::string& value);

}  // namespace installer::linux_layer
