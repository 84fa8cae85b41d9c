#include "installer/win32/command_line.h"

namespace installer::win32 {

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

SetupCommandLine ParseSetupCommandLine(const std::vector<std::string>& args) {
  SetupCommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--silent" || a == "/S") {
      line.silent = true;
    } else if (StartsWith(a, "--log=")) {
      line.log_file = a.substr(6);
    } else if (StartsWith(a, "--dir=")) {
      line.folder = a.substr(6);
    } else if (StartsWith(a, "/D=")) {
      // The rest of the line is the folder: the system split it at its spaces.
      std::string folder = a.substr(3);
      for (++i; i < args.size(); ++i) folder += " " + args[i];
      line.folder = folder;
    } else {
      line.arguments.push_back(a);
    }
  }
  return line;
}

}  // namespace installer::win32
