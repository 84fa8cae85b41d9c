// Code page 932 (Shift-JIS as Windows has it) to and from UTF-8, through iconv.
#pragma once

#include <optional>
#include <string>

namespace installer::linux_layer {

// nullopt when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(const std::string& bytes);
// nullopt when the text is not UTF-8 or has a character code page 932 lacks.
std::optional<std::string> Utf8ToCp932(const std::string& text);

}  // namespace installer::linux_layer
