// What the installer may touch: names from a script or record that must stay
// inside the folder they are joined to, and the test that a path really lies
// inside a folder before the uninstall deletes it.
#pragma once

#include <string>

#include "installer/core/system.h"

namespace installer {

// True when `name` stays below the folder it is joined to: no drive, no
// leading separator (so no share), and no "." or ".." part. It may hold
// several parts ("Games\Felohop"); an empty name is not one.
bool IsNameBelow(const std::string& name);

// True when `name` is one plain file or folder name: IsNameBelow and no
// separator at all.
bool IsPlainName(const std::string& name);

// True when a path has a ".." part (it may climb out of where it starts).
bool HasParentPart(const std::string& path);

// True when Windows would take the one name `part` for something else than
// a file of that name: a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to
// LPT9, CONIN$, CONOUT$, in any case, with or without an extension, and
// with spaces before the extension), a name made only of dots, or one that
// ends in a dot or a space (Windows drops those). The disc and its script
// serve both systems, so Linux refuses them too.
bool IsReservedName(const std::string& part);

// True when a script value names such a part. A drive ("C:") and parts
// that hold a macro character ("$", "#:", "@:", "~") are left to what they
// stand for.
bool HasReservedPart(const std::string& value);

// True when a part of `path` below `folder` (both made native and resolved
// as text, as LiesInside does) is such a name.
bool HasReservedPartBelow(const ISystem& system, const std::string& path,
                          const std::string& folder);

// Whether the last part of the path may itself be a link: a file is deleted
// as the link itself, never through it; a folder whose files are deleted
// must be no link.
enum class LastPart { kMayBeLink, kNoLink };

// True when `path` lies strictly below `folder` as text: both are made
// native and resolved textually ("." and ".." as text, parts compared
// exactly). Links are not looked at.
bool IsBelow(const ISystem& system, const std::string& path, const std::string& folder);

// IsBelow, and no folder below `folder` on the way to `path` may be a link
// (a folder of the install replaced by a link to elsewhere is not followed).
bool LiesInside(const ISystem& system, const std::string& path, const std::string& folder,
                LastPart last);

}  // namespace installer
