#include "installer/core/profile.h"

#include "installer/core/text.h"

namespace installer {
namespace {

std::string Trim(const std::string& s) {
  const std::size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const std::size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

// "[name]" gives name; nullopt for any other line.
std::optional<std::string> SectionName(const std::string& line) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

}  // namespace

Profile Profile::Parse(const std::string& text) {
  Profile profile;
  std::string section;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    Line entry{line, {}, section};
    if (auto name = SectionName(line)) {
      section = *name;
      entry.section = section;
    } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
      entry.key = Trim(line.substr(0, eq));
    }
    profile.lines_.push_back(std::move(entry));
  }
  return profile;
}

std::optional<std::string> Profile::Read(const std::string& section, const std::string& key) const {
  for (const Line& line : lines_) {
    if (line.key.empty() || !SameText(line.section, section) || !SameText(line.key, key)) continue;
    std::string value = Trim(line.text.substr(line.text.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return CutChars(value, kMaxValueChars);
  }
  return std::nullopt;
}

std::string Profile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  return Read(section, key).value_or(fallback);
}

int Profile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  const auto value = Read(section, key);
  if (!value) return fallback;
  return ParseInt(*value).value_or(fallback);
}

bool Profile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void Profile::Write(const std::string& section, const std::string& key, const std::string& value) {
  std::optional<std::size_t> last_of_section;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (!SameText(line.section, section)) continue;
    if (SectionName(line.text) || !Trim(line.text).empty()) last_of_section = i;
    if (!line.key.empty() && SameText(line.key, key)) {
      line.text = line.key + "=" + value;
      return;
    }
  }
  if (!last_of_section) {
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({"", {}, ""});
    lines_.push_back({"[" + section + "]", {}, section});
    last_of_section = lines_.size() - 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*last_of_section) + 1,
                Line{key + "=" + value, key, lines_[*last_of_section].section});
}

std::string Profile::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + "\r\n";
  return text;
}

std::optional<Profile> LoadProfile(ISystem& system, const std::string& path) {
  const auto bytes = system.ReadFile(path);
  if (!bytes) return std::nullopt;
  static const std::string kBom = "\xEF\xBB\xBF";
  if (bytes->compare(0, kBom.size(), kBom) == 0) {
    const std::string rest = bytes->substr(kBom.size());
    if (IsValidUtf8(rest)) return Profile::Parse(rest);
  }
  if (auto text = system.AnsiToUtf8(*bytes)) return Profile::Parse(*text);
  // Bytes that are not code page 932 either: read what is readable as it is.
  return Profile::Parse(*bytes);
}

bool SaveProfile(ISystem& system, const std::string& path, const Profile& profile) {
  const auto bytes = system.Utf8ToAnsi(profile.Text());
  return bytes && system.WriteFile(path, *bytes);
}

}  // namespace installer
