// UTF-8 <-> UTF-16 and the code page 932 conversions of the Win32 layer.
// Code page 932 is named explicitly: the system's ANSI code page is never
// used, so a Japanese script reads the same on any language of Windows.
#pragma once

#include <optional>
#include <string>

namespace installer::win32 {

// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::wstring Widen(const std::string& utf8);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Narrow(const std::wstring& wide);

// Code page 932 bytes to UTF-8; nullopt when the bytes are not valid 932.
std::optional<std::string> Cp932ToUtf8(const std::string& bytes);
// UTF-8 to code page 932 bytes; nullopt when the text is not valid UTF-8 or
// a character has no 932 form (no best-fit substitutes).
std::optional<std::string> Utf8ToCp932(const std::string& text);

// A path as the core builds it, made native: "/" becomes "\", and runs of
// separators become one. A path that begins with "\" names the top of the
// place the program runs from, `own_root` (a drive "Q:" or a share root
// "\\srv\cd"); so does one that begins with "\\" and a single name
// ("\\felohop.exe": the folder "\" joined to a name with another "\"). A
// path of a share, "\\server\share\..." (and "\\?\..." and "\\.\..."),
// keeps its two leading separators. Empty stays empty.
std::wstring NativePath(const std::string& path, const std::wstring& own_root);

}  // namespace installer::win32
