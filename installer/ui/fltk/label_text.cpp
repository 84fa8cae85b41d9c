/*
 * Copies the text byte by byte; UTF-8 characters pass whole, since their multibyte sequences never
 * contain the byte of "@".
 */
#include "installer/ui/fltk/label_text.h"

namespace installer::fltk {

std::string LiteralLabel(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

}  // namespace installer::fltk
