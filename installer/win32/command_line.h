// The command line of setup.exe and of its uninstaller copy.
//
//   setup.exe [--silent | /S] [--log=FILE] [--dir=FOLDER | /D=FOLDER]
//   zeradiz2.exe "RECORD" [--silent | /S] [--log=FILE]
//
// As with other Windows installers, /D= comes last and takes the rest of the
// line, spaces included, without quotes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace installer::win32 {

struct SetupCommandLine {
  bool silent = false;
  std::optional<std::string> folder;  // the destination that replaces the folder box
  std::optional<std::string> log_file;
  std::vector<std::string> arguments;  // everything that is not an option
};

// `args` are the arguments after the program's name, already split and
// unquoted by the system's rules.
SetupCommandLine ParseSetupCommandLine(const std::vector<std::string>& args);

}  // namespace installer::win32
