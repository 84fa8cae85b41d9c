// Reading and changing one value in the text of an INI file, the way the
// Windows profile functions do: section and key names match without regard
// to case, blanks around names and values are ignored, the first match wins,
// and every other line of the file is kept as it stands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace felohop {

// The value of key in section, trimmed; nullopt when either is missing.
std::optional<std::string> IniReadValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text with key in section set to value. A missing key is added at the
// end of its section, a missing section at the end of the text. New lines
// take the text's line ending (CR LF when its first line has one).
std::string IniWriteValue(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value);

// An integer as the INI layer reads one: optional blanks and sign, then
// decimal digits, or hexadecimal digits after "0x" or "$". Anything else,
// or a value beyond 32 bits, is nullopt. Hexadecimal takes all 32 bits, so
// "$FFFFFFFF" is -1.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// The whole text of a file; nullopt when it cannot be opened.
std::optional<std::string> ReadIniFile(const std::filesystem::path& path);

// The best score in the text of a best-score file (section "FELOHOP", key
// "HISCORE"); 0 when either is missing or the value is not an integer.
int32_t HiScoreFromText(std::string_view text);

// The text with the best score set, written in decimal.
std::string TextWithHiScore(std::string_view text, int32_t score);

}  // namespace felohop
