/*
 * Formats a double with std::to_chars, adding no terminating null.
 */
#include "app/double_text.h"

#include <charconv>

namespace felohop {

char* WriteDouble(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}

}  // namespace felohop
