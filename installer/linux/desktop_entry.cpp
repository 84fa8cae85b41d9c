/*
 * Builds the text of a desktop entry, escaping its name, program and folder as their lines need.
 */
#include "installer/linux/desktop_entry.h"

namespace installer::linux_layer {

std::string EscapeValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Inside the quotes a reserved character gets a backslash, and "%" is doubled because a single one
// starts a field code: 5$% becomes "5\$%%", quotes included.
std::string ExecArgument(const std::string& argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

std::string DesktopEntryText(const std::string& name, const std::string& program,
                             const std::string& working_dir) {
  std::string text = "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  text += "Name=" + EscapeValue(name) + "\n";
  // The order matters: a reader undoes the string escaping first and the quoting second. So $
  // becomes \$ and then \\$ in the file.
  text += "Exec=" + EscapeValue(ExecArgument(program)) + "\n";
  text += "Path=" + EscapeValue(working_dir) + "\n";
  text += "Terminal=false\n";
  return text;
}

}  // namespace installer::linux_layer
