// Small text helpers shared by the installer's core: the field splitter of
// script entries, integer reading as the script reader does it, and path
// pieces. Text is UTF-8; case-insensitive comparisons fold ASCII letters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace installer {

// Takes the next field of `line` from the 1-based `position` up to `delimiter`
// or the end, and moves `position` just past the delimiter (two past the end
// when the line ends). Beyond the end: returns "" and leaves `position` as is.
std::string NextField(const std::string& line, char delimiter, int& position);

// The lines of a text split at LF, each without its LF (a CR before it
// stays); the last line is there only when the text does not end with LF.
std::vector<std::string> SplitLines(const std::string& text);

// ASCII case-insensitive equality.
bool SameText(const std::string& a, const std::string& b);
// The text with ASCII capitals made small: equal for texts that SameText finds equal.
std::string FoldCase(const std::string& text);

// A 32-bit integer in decimal (optional sign) or hexadecimal after "$", "0x"
// or "0X" (up to 8 digits, read as the bit pattern); nullopt for anything else.
std::optional<std::int32_t> ParseInt(const std::string& text);

// The part after the last "\" or "/" (the whole text when there is none).
std::string ExtractFileName(const std::string& path);

// The part before the last "\" or "/", without that separator unless the
// folder is the top of a drive ("C:\") or of the filesystem ("/").
// Empty when there is no separator.
std::string ExtractFileDir(const std::string& path);

// A path taken apart as text: its top (a drive "C:" or "C:\", a share
// "\\srv\cd", a leading separator, or nothing for a relative path) and its
// parts, with empty and "." parts dropped and each ".." taking away the part
// before it. ".." never climbs above the top; a relative path keeps its
// leading ".." parts. Links are not looked at.
struct PathParts {
  std::string top;
  std::vector<std::string> parts;
  char separator = '\\';  // the path's first separator ("\" when it has none)
};
PathParts SplitPath(const std::string& path);

// The path put together again from SplitPath: "." and ".." resolved, runs of
// separators made one, no trailing separator except after a top ("C:\x\..\"
// gives "C:\"). A relative path that resolves to nothing gives ".", and ""
// stays "".
std::string NormalisePath(const std::string& path);
std::string JoinPath(const PathParts& path, std::size_t part_count);

// The first `max_chars` characters (code points) of a UTF-8 text.
std::string CutChars(const std::string& text, std::size_t max_chars);

// Number of characters (code points) of a UTF-8 text.
std::size_t CharCount(const std::string& text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const std::string& bytes);

}  // namespace installer
