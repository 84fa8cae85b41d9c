/*
 * Keeps INI text as blocks of lines, so that an update leaves the other lines and their order
 * alone. Parse fills the blocks and two indexes of positions: one leads to the first line of a
 * key, the other to the block that takes a section's new keys. Reads go through Whole, and Write
 * changes a line or adds one and keeps both indexes in step. Because the indexes hold positions,
 * no line may be inserted before one that holds a key. The functions after the class convert
 * between this text and the bytes of a file.
 */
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

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// "[name]" gives name; nullopt for any other line.
std::optional<std::string> SectionName(const std::string& line) {
  // Text after the bracket is ignored: " [ A ] x" gives "A".
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const std::size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

}  // namespace

std::string Profile::IndexKey(const std::string& section, const std::string& key) {
  // A section name holds no line break, so the break keeps the two apart.
  return FoldCase(section) + '\n' + FoldCase(key);
}

Profile Profile::Parse(const std::string& text) {
  Profile profile;
  // The block without a header comes first, so blocks_.back() is valid before any header is seen.
  profile.blocks_.push_back({"", {}});
  for (std::string line : SplitLines(text)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto name = SectionName(line)) {
      // The size before the push is the index of the new block. Assignment lets a later header of
      // the same name win, so new keys go into the last such block, although reads find the first
      // equal key.
      profile.last_block_[FoldCase(*name)] = profile.blocks_.size();
      profile.blocks_.push_back({*name, {{std::move(line), {}}}});
      continue;
    }
    Block& block = profile.blocks_.back();
    Line entry{std::move(line), {}};
    if (const std::size_t eq = entry.text.find('='); eq != std::string::npos) {
      entry.key = Trim(entry.text.substr(0, eq));
    }
    if (!entry.key.empty()) {
      // emplace leaves an existing entry alone, which makes the first of two equal keys win. The
      // line's index is the size before the push_back below.
      profile.keys_.emplace(IndexKey(block.section, entry.key),
                            std::pair{profile.blocks_.size() - 1, block.lines.size()});
    }
    // Lines before any header form a section of their own once one of them is not blank.
    if (profile.blocks_.size() == 1 && !IsBlank(entry.text)) profile.last_block_.emplace("", 0);
    block.lines.push_back(std::move(entry));
  }
  return profile;
}

std::optional<std::string> Profile::Whole(const std::string& section,
                                          const std::string& key) const {
  const auto found = keys_.find(IndexKey(section, key));
  if (found == keys_.end()) return std::nullopt;
  // Indexed lines hold a "=", and the first one ends the key: "A=b=c" has the value "b=c".
  const std::string& text = blocks_[found->second.first].lines[found->second.second].text;
  std::string value = Trim(text.substr(text.find('=') + 1));
  // The size test keeps a lone quote as it is. Spaces inside the quotes survive, since trimming
  // came first.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<std::string> Profile::Read(const std::string& section, const std::string& key) const {
  auto value = Whole(section, key);
  if (!value) return std::nullopt;
  // The cut comes after unquoting, so 1023 characters within quotes are read whole.
  return CutChars(*value, kMaxValueChars);
}

bool Profile::IsCut(const std::string& section, const std::string& key) const {
  const auto value = Whole(section, key);
  return value && CharCount(*value) > kMaxValueChars;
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
  // The fallback passes through as 1 or 0, so a value that is no number, such as "yes", also gives
  // the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void Profile::Write(const std::string& section, const std::string& key, const std::string& value) {
  const std::string index_key = IndexKey(section, key);
  if (const auto found = keys_.find(index_key); found != keys_.end()) {
    Line& line = blocks_[found->second.first].lines[found->second.second];
    // The key keeps the spelling it has in the text, but spaces around "=" and quotes around the
    // old value are gone. The position does not change, so the index stays right.
    line.text = line.key + "=" + value;
    return;
  }
  // A default-constructed Profile has no blocks; this gives it the same first block that Parse
  // makes.
  if (blocks_.empty()) blocks_.push_back({"", {}});
  auto last = last_block_.find(FoldCase(section));
  if (last == last_block_.end()) {
    Block& tail = blocks_.back();
    // Sets the new header off with one blank line, unless the text is empty or already ends in
    // one. Appending at the end moves no indexed line.
    if (!tail.lines.empty() && !IsBlank(tail.lines.back().text)) tail.lines.push_back({"", {}});
    blocks_.push_back({section, {{"[" + section + "]", {}}}});
    last = last_block_.emplace(FoldCase(section), blocks_.size() - 1).first;
  }
  // After the section's last line that is not blank; only blank lines, which
  // hold no key, move down.
  Block& block = blocks_[last->second];
  // For "[A]", "x=1" and two blank lines, at goes from 4 to 2: the new key takes index 2 and the
  // blank lines move to 3 and 4.
  std::size_t at = block.lines.size();
  while (at > 0 && IsBlank(block.lines[at - 1].text)) --at;
  block.lines.insert(block.lines.begin() + static_cast<std::ptrdiff_t>(at),
                     Line{key + "=" + value, key});
  // As in Parse, a line with an empty key is kept but not indexed, so writing it again adds
  // another line.
  if (!key.empty()) keys_.emplace(index_key, std::pair{last->second, at});
}

std::string Profile::Text() const {
  std::string text;
  for (const Block& block : blocks_) {
    for (const Line& line : block.lines) text += line.text + "\r\n";
  }
  return text;
}

namespace {

// The number (from 1) of the first line whose bytes `valid` refuses; 1 when
// the refusal lies in no single line.
template <typename Valid>
int FirstBadLine(const std::string& bytes, Valid valid) {
  // Lines can be judged one at a time because a line feed byte is never part of a longer character
  // in UTF-8 or code page 932.
  const std::vector<std::string> lines = SplitLines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!valid(lines[i])) return static_cast<int>(i) + 1;
  }
  return 1;
}

}  // namespace

std::optional<Profile> LoadProfile(const ISystem& system, const std::string& path, int* bad_line) {
  // Set before reading, so that 0 with a nullopt result means the file could not be read, and a
  // positive number means bad text.
  if (bad_line != nullptr) *bad_line = 0;
  const auto bytes = system.ReadFile(path);
  if (!bytes) return std::nullopt;
  static const std::string kBom = "\xEF\xBB\xBF";
  if (bytes->compare(0, kBom.size(), kBom) == 0) {
    // The mark must go before parsing, or a header on the first line would not begin with "[".
    const std::string rest = bytes->substr(kBom.size());
    if (IsValidUtf8(rest)) return Profile::Parse(rest);
    if (bad_line != nullptr) *bad_line = FirstBadLine(rest, IsValidUtf8);
    return std::nullopt;
  }
  if (auto text = system.AnsiToUtf8(*bytes)) return Profile::Parse(*text);
  if (bad_line != nullptr) {
    *bad_line = FirstBadLine(
        *bytes, [&](const std::string& line) { return system.AnsiToUtf8(line).has_value(); });
  }
  return std::nullopt;
}

std::optional<std::string> EncodeProfile(const ISystem& system, const Profile& profile) {
  return system.Utf8ToAnsi(profile.Text());
}

bool SaveProfile(ISystem& system, const std::string& path, const Profile& profile) {
  const auto bytes = EncodeProfile(system, profile);
  // Encoding comes first: a character without a form in the code page stops the save before the
  // file is touched.
  return bytes && system.WriteFileAtomically(path, *bytes);
}

bool RecordHolds(const ISystem& system, const std::string& value) {
  // A control character other than a line break would read back, but no
  // name of a file the record lists has any reason to hold one.
  for (const char c : value) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8 names
    // beyond ASCII would be refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  Profile record;
  record.Write("SETUP", "VALUE", value);
  const auto bytes = system.Utf8ToAnsi(record.Text());
  if (!bytes) return false;
  const auto text = system.AnsiToUtf8(*bytes);
  // The round trip uses the real writer and reader, so their rules need no second copy here: "a "
  // comes back as "a", and a value of 1024 characters comes back one short, so both are refused.
  return text && Profile::Parse(*text).Read("SETUP", "VALUE") == value;
}

}  // namespace installer
