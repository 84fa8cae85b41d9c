/*
 * Takes script lines, numbers and paths apart as plain text, and counts, cuts and checks UTF-8.
 * The functions work on their arguments alone and keep nothing between calls; a caller of
 * NextField carries the position from one call to the next. A path goes through SplitPath, which
 * settles its top and resolves its dots, and comes back through JoinPath; NormalisePath runs the
 * two in a row. No file system is asked, so a path need not exist.
 */
#include "installer/core/text.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace installer {

// For "a,b" position 1 gives "a" and moves to 3, which gives "b" and moves to 5, past the end. An
// empty field after a last delimiter looks the same as no field: "a," also moves to 3, beyond its
// two characters.
std::string NextField(const std::string& line, char delimiter, int& position) {
  if (position < 1 || static_cast<std::size_t>(position) > line.size()) return {};
  const std::size_t start = static_cast<std::size_t>(position) - 1;
  const std::size_t end = line.find(delimiter, start);
  if (end == std::string::npos) {
    position = static_cast<int>(line.size()) + 2;
    return line.substr(start);
  }
  position = static_cast<int>(end) + 2;
  return line.substr(start, end - start);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // When no LF was found this lands one past the end and stops the loop. An empty line between
    // two LFs is kept; an empty text gives no lines.
    start = end + 1;
  }
  return lines;
}

namespace {
// ASCII only, whatever the locale: bytes of multi-byte characters never fold.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameText(const std::string& a, const std::string& b) {
  // Folding never changes the number of bytes, so texts of different length cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::string FoldCase(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = FoldAscii(c);
  return out;
}

// The sign is read before the prefix, so "-$10" gives -16. Spaces are not skipped: one anywhere
// makes the text no number.
std::optional<std::int32_t> ParseInt(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A sign or a prefix with no digit after it is no number.
  if (i >= text.size()) return std::nullopt;
  std::uint64_t value = 0;
  // The negative limit is one higher so that "-2147483648" can be read. The limit is tested after
  // each digit, which also keeps the 64-bit value from overflowing however long the text is.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int digit;
    if (std::isdigit(c)) {
      digit = c - '0';
    } else if (hex && std::isxdigit(c)) {
      digit = std::tolower(c) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  // A hexadecimal value is a 32-bit pattern: $FFFFFFFF reads as -1.
  std::int64_t result = hex ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value))
                            : static_cast<std::int64_t>(value);
  if (negative) result = -result;
  // This catches "-$80000000": the pattern reads as -2147483648, and its negation does not fit 32
  // bits. The sum is kept in 64 bits until here for that reason.
  if (result < std::numeric_limits<std::int32_t>::min() ||
      result > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(result);
}

namespace {
std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }
}  // namespace

// A path that ends in a separator has an empty name: "C:\x\" gives "".
std::string ExtractFileName(const std::string& path) {
  const std::size_t sep = LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string ExtractFileDir(const std::string& path) {
  const std::size_t sep = LastSeparator(path);
  if (sep == std::string::npos) return {};
  // For "C:\x" this is "C:", which without its separator would mean the drive's current folder;
  // for "/x" it is empty.
  std::string dir = path.substr(0, sep);
  // Keep the separator of a drive's or the filesystem's top.
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) return path.substr(0, sep + 1);
  return dir;
}

PathParts SplitPath(const std::string& path) {
  auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  PathParts result;
  const std::size_t first = path.find_first_of("\\/");
  // The first separator sets the style of the whole result: "C:/a\b" is joined again as "C:/a/b".
  if (first != std::string::npos) result.separator = path[first];
  const char sep = result.separator;
  std::size_t i = 0;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    result.top = path.substr(0, 2);
    i = 2;
    if (i < path.size() && is_separator(path[i])) {
      result.top += sep;
      ++i;
    }
  } else if (path.size() >= 3 && is_separator(path[0]) && is_separator(path[1]) &&
             !is_separator(path[2])) {
    // "\\server\share": both names belong to the top.
    std::size_t end = path.find_first_of("\\/", 2);
    // The first search stopped after the server name, this one stops after the share name. The
    // separator found there is left for the loop below, which drops the empty part it makes.
    if (end != std::string::npos) end = path.find_first_of("\\/", end + 1);
    if (end == std::string::npos) end = path.size();
    result.top = std::string(2, sep);
    for (std::size_t k = 2; k < end; ++k) result.top += is_separator(path[k]) ? sep : path[k];
    i = end;
  } else if (!path.empty() && is_separator(path[0])) {
    result.top = std::string(1, sep);
    i = 1;
  }
  while (i < path.size()) {
    std::size_t stop = path.find_first_of("\\/", i);
    if (stop == std::string::npos) stop = path.size();
    const std::string part = path.substr(i, stop - i);
    i = stop + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." that was kept must not be taken away by the next one: "a\..\..\b" gives "..\b", and
      // "..\..\b" keeps both. Below a top the surplus is dropped, so "C:\..\b" gives "C:\b".
      if (!result.parts.empty() && result.parts.back() != "..") {
        result.parts.pop_back();
      } else if (result.top.empty()) {
        result.parts.push_back(part);
      }
      continue;
    }
    result.parts.push_back(part);
  }
  return result;
}

// A smaller count gives a parent folder: 1 for "C:\a\b" gives "C:\a", and 0 gives the top alone. A
// count beyond the parts gives the whole path.
std::string JoinPath(const PathParts& path, std::size_t part_count) {
  std::string out = path.top;
  // A bare drive ("C:x") takes its first part without a separator.
  bool need_separator = !out.empty() && out.back() != '\\' && out.back() != '/' &&
                        !(out.size() == 2 && out[1] == ':');
  for (std::size_t k = 0; k < part_count && k < path.parts.size(); ++k) {
    if (need_separator) out += path.separator;
    out += path.parts[k];
    need_separator = true;
  }
  return out;
}

std::string NormalisePath(const std::string& path) {
  if (path.empty()) return {};
  const PathParts parts = SplitPath(path);
  const std::string out = JoinPath(parts, parts.parts.size());
  return out.empty() ? "." : out;
}

std::string CutChars(const std::string& text, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character; any other byte starts one. Cutting just
    // before a start byte never splits a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == max_chars) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

std::size_t CharCount(const std::string& text) {
  std::size_t chars = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
  }
  return chars;
}

bool IsValidUtf8(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    std::size_t extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is malformed, and its missing bytes must not be
    // read.
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Each length has a smallest value, so a longer spelling than needed is refused: C0 80 decodes
    // to 0, below 0x80. Surrogates are refused too, such as ED A0 80, which decodes to 0xD800.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace installer
