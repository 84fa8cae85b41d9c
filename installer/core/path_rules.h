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

// Whether the last part of the path may itself be a link: a file is deleted
// as the link itself, never through it; a folder whose files are deleted
// must be no link.
enum class LastPart { kMayBeLink, kNoLink };

// True when `path` lies strictly below `folder`. Both are made native and
// resolved textually ("." and ".." as text, parts compared exactly), and no
// folder below `folder` on the way to `path` may be a link (a folder of the
// install replaced by a link to elsewhere is not followed).
bool LiesInside(const ISystem& system, const std::string& path, const std::string& folder,
                LastPart last);

}  // namespace installer
