// The dump's text of a finite double: the shortest that reads back as the
// same value, in the form std::to_chars writes it. The native build takes
// the C++ library's (app/double_text.cpp); the browser build's library has
// no floating-point std::to_chars and takes WriteShortestDouble instead
// (app/web/double_text.cpp). CMake builds the one that fits.
#pragma once

namespace felohop {

// Writes the value at first; returns the end. [first, last) holds 24 characters.
char* WriteDouble(char* first, char* last, double value);

}  // namespace felohop
