// Text as FLTK labels need it.
#pragma once

#include <string>
#include <string_view>

namespace installer::fltk {

// FLTK reads "@" in a label as the start of a drawn symbol; doubled, it is
// drawn as itself. Every text that comes from outside (titles from the
// script, messages) goes through this before it becomes a label.
std::string LiteralLabel(std::string_view text);

}  // namespace installer::fltk
