// The INI text of the install script and the uninstall record, read and
// updated the way the system's private-profile functions do it: section and
// key names match without regard to case, the first of two equal keys wins,
// a value is trimmed and loses one pair of surrounding quotes, and writing a
// key replaces its value in place or appends it to its section.
#pragma once

#include <optional>
#include <string>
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
    std::string section;
  };
  std::vector<Line> lines_;
};

// Reads an INI file through the platform: code page 932, or UTF-8 when the
// file starts with a byte-order mark and is valid UTF-8. nullopt when the
// file cannot be read.
std::optional<Profile> LoadProfile(ISystem& system, const std::string& path);

// Writes an INI file in code page 932; false when it cannot be encoded or written.
bool SaveProfile(ISystem& system, const std::string& path, const Profile& profile);

}  // namespace installer
