/*
 * Converts whole strings between code page 932 and UTF-8 with iconv; a conversion that fails
 * anywhere gives nullopt, with no partial text.
 */
#include "installer/linux/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace installer::linux_layer {
namespace {

// iconv_open takes the target encoding first, then the source. An empty `in` gives an empty
// string, not nullopt.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::vector<char> buffer(4096);
  char* in_ptr = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  bool ok = true;
  while (true) {
    char* out_ptr = buffer.data();
    std::size_t out_left = buffer.size();
    // A null input flushes the converter's state at the end.
    const std::size_t r = in_left > 0 ? iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left)
                                      : iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    out.append(buffer.data(), static_cast<std::size_t>(out_ptr - buffer.data()));
    if (r == static_cast<std::size_t>(-1)) {
      // E2BIG only says the buffer is full: what fitted is appended above and in_ptr has moved on,
      // so the next round goes on with an empty buffer. A character cut off at the end gives
      // EINVAL and fails.
      if (errno == E2BIG) continue;
      ok = false;
      break;
    }
    if (in_left == 0 && out_ptr == buffer.data()) break;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(const std::string& bytes) {
  return Convert("UTF-8", "CP932", bytes);
}

std::optional<std::string> Utf8ToCp932(const std::string& text) {
  return Convert("CP932", "UTF-8", text);
}

}  // namespace installer::linux_layer
