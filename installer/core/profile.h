// The INI text of the install script and the uninstall record, read and
// updated the way the system's private-profile functions do it: section and
// key names match without regard to case, the first of two equal keys wins,
// a value is trimmed and loses one pair of surrounding quotes, and writing a
// key replaces its value in place or appends it to its section. Reading a
// key and writing one take the same time however long the text is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "installer/core/system.h"

namespace installer {

class Profile {
 public:
  // Characters of a value that count when reading; the rest is cut off.
  static constexpr std::size_t kMaxValueChars = 1023;

  Profile() = default;
  // Parses UTF-8 INI text (lines ended by CR LF or LF).
  static Profile Parse(const std::string& text);

  // The value of `key` in `section`, cut to kMaxValueChars; nullopt when the key is missing.
  std::optional<std::string> Read(const std::string& section, const std::string& key) const;
  // True when the value of `key` is longer than kMaxValueChars, so that Read cuts it.
  bool IsCut(const std::string& section, const std::string& key) const;
  // A text value; `fallback` when missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // An integer value (decimal, or hexadecimal after "0x", "0X" or "$");
  // `fallback` when missing or not a number.
  int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
  // A Boolean: an integer other than 0.
  bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

  // Sets `key` in `section`, making the section when missing.
  void Write(const std::string& section, const std::string& key, const std::string& value);

  // The INI text, lines ended by CR LF.
  std::string Text() const;

 private:
  struct Line {
    std::string text;  // the whole line as read or written
    std::string key;   // trimmed key, empty for other lines
  };
  // A section's header line and the lines up to the next header; the first
  // block holds the lines before any header and has no header of its own.
  struct Block {
    std::string section;
    std::vector<Line> lines;
  };
  // The whole value of a key, trimmed and unquoted; nullopt when missing.
  std::optional<std::string> Whole(const std::string& section, const std::string& key) const;
  static std::string IndexKey(const std::string& section, const std::string& key);

  std::vector<Block> blocks_;
  // Folded section and key name -> the first line that holds the key.
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> keys_;
  // Folded section name -> the block that new keys of the section go into.
  std::unordered_map<std::string, std::size_t> last_block_;
};

// Reads an INI file through the platform: code page 932, or UTF-8 when the
// file starts with a byte-order mark. nullopt when the file cannot be read,
// or when a line is not text in that encoding: then `bad_line` (when given)
// is the number of the first such line, counted from 1; it is 0 otherwise.
std::optional<Profile> LoadProfile(const ISystem& system, const std::string& path,
                                   int* bad_line = nullptr);

// The bytes of the INI file in code page 932; nullopt when a character has
// no form there.
std::optional<std::string> EncodeProfile(const ISystem& system, const Profile& profile);

// Writes an INI file in code page 932, replacing the old one atomically (a
// failure leaves it whole); false when it cannot be encoded or written.
bool SaveProfile(ISystem& system, const std::string& path, const Profile& profile);

// True when `value`, written as a value and read again from a file saved in
// code page 932, is the same text: no line break or other control
// character, no space or tab at either end, no pair of quotes around it, at
// most kMaxValueChars characters, and only characters code page 932 holds.
bool RecordHolds(const ISystem& system, const std::string& value);

}  // namespace installer
