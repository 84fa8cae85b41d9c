// The Linux layer's careful file operations. A file a later run relies on
// (the uninstall record, the shared uninstaller, the registry store) is
// replaced through a temporary file beside it that is made anew, flushed and
// renamed over it. A file of an install is deleted through folder handles
// opened without following links, so that a folder swapped for a link while
// the uninstall runs is never entered. Paths are native and absolute.
#pragma once

#include <sys/types.h>

#include <string>

#include "installer/core/system.h"

namespace installer::linux_layer {

// Writes `bytes` to path + kTemporarySuffix (any stale one is deleted first;
// a link there is never written through), flushes it, renames it over
// `path` and flushes the folder. The file is made with `mode` (less the
// umask). Returns 0, or the errno of the call that failed; then `path` is
// untouched and the temporary file gone.
int WriteAtomically(const std::string& path, const std::string& bytes, mode_t mode);

// The same for a copy of the regular file `from`, which must arrive whole:
// the copy's size is compared with the source's. The copy has the source's
// permission bits and is always the owner's to read and write.
int CopyAtomically(const std::string& from, const std::string& to);

// What UnlinkBelow did, and the errno when it failed.
struct Unlinked {
  Removal removal;
  int error = 0;
};

// Deletes the file (or, when `folder`, the empty folder) `path`, which lies
// strictly below `top`: `top` is opened as named, every folder after it is
// opened from the one before without following a link, and the last part is
// deleted from the last folder's handle.
Unlinked UnlinkBelow(const std::string& top, const std::string& path, bool folder);

// The words the installer shows for an errno after its own message: its own
// Japanese for a full disk, a refused access, a read-only disk and a lock
// another program holds; the system's text for any other.
std::string ErrorText(int error);

}  // namespace installer::linux_layer
