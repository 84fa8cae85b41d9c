// The DirectX major version as the installer decides it: from the
// FileVersion text of DDRAW.DLL's version resource in the system folder.
#pragma once

#include <string>

namespace installer::win32 {

// The rule applied to a FileVersion text: one whose first number is 6 or more
// (Windows Vista and later) is DirectX 9; one beginning with "5" is DirectX 8
// (the DDRAW.DLL of DirectX 8 and later carries 5.x); otherwise the third and
// fourth characters, when both are digits, give the version ("4.07.00.0700"
// is 7); otherwise 0.
int DirectXVersionFromFileVersion(const std::string& file_version);

// The FileVersion text of a file's version resource in the language and code
// page of its first translation; empty when the file, the resource or the
// text cannot be read.
std::wstring ReadFileVersionText(const std::wstring& path);

// DirectXVersionFromFileVersion of <system folder>\DDRAW.DLL; 0 when unreadable.
int SystemDirectXVersion();

}  // namespace installer::win32
