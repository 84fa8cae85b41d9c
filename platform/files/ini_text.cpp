/*
 * Reads and changes INI values by working on offsets into the text, so whatever is not replaced is
 * copied byte for byte. SplitLines finds the lines, SectionName and KeyValue classify each one,
 * and IniReadValue and IniWriteValue walk them with a flag that tells whether the wanted section
 * is open. The helpers return views into the caller's text, which must outlive them. The
 * best-score functions at the end apply this to one fixed key.
 */
#include "platform/files/ini_text.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace felohop {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// One line of the text, without its line ending.
struct TLine {
  size_t Begin;  // offset of the line's first character
  size_t End;    // offset just past its content (before CR LF or LF)
  size_t Next;   // offset of the next line
};

std::vector<TLine> SplitLines(std::string_view text) {
  std::vector<TLine> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    // For "a=1\r\n" this gives Begin 0, End 3 and Next 5, so a rewrite up to End leaves the line
    // ending alone.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

// The section name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the bracket is ignored: "[A] x" opens section "A".
  return Trim(line.substr(1, close - 1));
}

// Splits "key = value"; nullopt for lines without "=" and comments.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::pair{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

}  // namespace

std::optional<std::string> IniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
  bool inSection = false;
  for (const TLine& l : SplitLines(text)) {
    std::string_view line = text.substr(l.Begin, l.End - l.Begin);
    if (auto name = SectionName(line)) {
      // A later section of the same name turns the flag on again, so its keys are searched too.
      inSection = SameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    if (auto kv = KeyValue(line); kv && SameName(kv->first, key)) return std::string(kv->second);
  }
  return std::nullopt;
}

std::string IniWriteValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value) {
  std::vector<TLine> lines = SplitLines(text);
  std::string eol = "\n";
  if (!lines.empty() && lines[0].End < lines[0].Next && text[lines[0].End] == '\r') eol = "\r\n";
  std::string entry = std::string(key) + "=" + std::string(value);

  bool inSection = false;
  bool sectionFound = false;
  size_t insertAt = 0;  // just past the last non-blank line of the section
  for (const TLine& l : lines) {
    std::string_view line = text.substr(l.Begin, l.End - l.Begin);
    if (auto name = SectionName(line)) {
      // Only the first section of that name is searched. A key added there precedes one in a
      // repeated section, so IniReadValue finds the new value first.
      if (inSection) break;  // the section ended without the key
      inSection = SameName(*name, section);
      if (inSection) {
        sectionFound = true;
        insertAt = l.Next;
      }
      continue;
    }
    if (!inSection) continue;
    if (auto kv = KeyValue(line); kv && SameName(kv->first, key)) {
      // The whole content of the line is replaced, including the old spelling and blanks: "hiscore
      // = 5" becomes "HISCORE=70".
      return std::string(text.substr(0, l.Begin)) + entry + std::string(text.substr(l.End));
    }
    // Blank lines do not move the insertion point, so those that separate this section from the
    // next stay below the new entry.
    if (!Trim(line).empty()) insertAt = l.Next;
  }

  std::string result(text);
  auto endsLine = [&](size_t at) { return at == 0 || result[at - 1] == '\n'; };
  if (sectionFound) {
    std::string add = entry + eol;
    // The section's last line may end the text without a line ending; without this, "[A]" and
    // "k=1" would join into one line.
    if (!endsLine(insertAt)) add = eol + add;
    result.insert(insertAt, add);
    return result;
  }
  if (!endsLine(result.size())) result += eol;
  result += "[" + std::string(section) + "]" + eol + entry + eol;
  return result;
}

std::optional<int32_t> ParseIniInteger(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  // The sign comes before the base prefix, so "-$10" is -16. A second sign is refused, because
  // from_chars takes none for an unsigned type.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // All characters must be used, so "12a" is refused, as is a number too large for 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Unsigned negation wraps without overflow: "-$FFFFFFFF" gives 1.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  if (negative) {
    // The negative range reaches one further than the positive. Negating in 64 bits is needed
    // because 2147483648 does not fit in int32_t.
    if (magnitude > 2147483648ull) return std::nullopt;
    return static_cast<int32_t>(-static_cast<int64_t>(magnitude));
  }
  if (magnitude > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(magnitude);
}

std::optional<std::string> ReadIniFile(const std::filesystem::path& path) {
  // Binary mode keeps CR LF as it is on disk, which IniWriteValue relies on to detect the line
  // ending.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int32_t HiScoreFromText(std::string_view text) {
  std::optional<std::string> value = IniReadValue(text, "FELOHOP", "HISCORE");
  return value ? ParseIniInteger(*value).value_or(0) : 0;
}

std::string TextWithHiScore(std::string_view text, int32_t score) {
  return IniWriteValue(text, "FELOHOP", "HISCORE", std::to_string(score));
}

}  // namespace felohop
