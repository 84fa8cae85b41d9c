// The shortest text that reads back as the same double, written the way
// std::to_chars(first, last, value) writes it: the fewest significant digits
// that round-trip (the nearest of them to the value when several do), then
// the fixed form ("0.0125", "1500") when it is not longer than the exponent
// form ("1.5e-07", "1e+23"). For a C++ library that has no floating-point
// std::to_chars (the browser build's); the native build keeps the library's
// and its tests hold the two equal.
#pragma once

namespace felohop {

// Writes the finite value at first; returns the end. The text is at most 24
// characters ("-2.2250738585072014e-308"); [first, last) must hold them.
char* WriteShortestDouble(char* first, char* last, double value);

}  // namespace felohop
