// Deletion on Windows that never acts through a link. A file or folder is
// opened without following a reparse point, and deleted through that
// handle only when the path the system gives for the handle is the entry
// itself: the top folder's own final path followed by the names on the
// way. Under Wine a symbolic link to a file has no reparse-point attribute
// and any handle to it is one to its target; the final path shows that
// target, and the link is left alone instead.
#pragma once

#include <string>

#include "installer/core/system.h"

namespace installer::win32 {

// What DeleteBelow did, and the system's error when it failed.
struct Deleted {
  Removal removal;
  unsigned long error = 0;
};

// Deletes the file (or, when `folder`, the empty folder) `path`, which must
// lie strictly below `top`; both native. A link, junction or mount point on
// the way, or at the end, gives kThroughLink and nothing is deleted.
Deleted DeleteBelow(const std::wstring& top, const std::wstring& path, bool folder);

// The path the system gives for what `path` names, links followed, without
// the "\\?\" it puts before it; empty when it cannot be opened.
std::wstring FinalPath(const std::wstring& path);

}  // namespace installer::win32
