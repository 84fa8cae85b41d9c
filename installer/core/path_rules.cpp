/*
 * Decides from their text whether names and paths stay where they belong. The tests on a single
 * name or value walk it part by part, cutting at either separator; those on a path and a folder
 * compare the parts SplitPath makes of their DisplayPath. IsBelow settles the text, and LiesInside
 * adds the question text cannot answer: whether a folder on the way is a link.
 */
#include "installer/core/path_rules.h"

#include "installer/core/text.h"

namespace installer {

bool IsNameBelow(const std::string& name) {
  if (name.empty()) return false;
  const PathParts parts = SplitPath(name);
  if (!parts.top.empty()) return false;
  // SplitPath drops "." and resolves "..": any such part shows as a change
  // in the number of parts written.
  std::size_t written = 0;
  std::size_t start = 0;
  // A start equal to the size is still valid for substr and gives an empty last part; the next
  // step goes past the size and ends the loop.
  while (start <= name.size()) {
    std::size_t stop = name.find_first_of("\\/", start);
    if (stop == std::string::npos) stop = name.size();
    const std::string part = name.substr(start, stop - start);
    if (part == "." || part == "..") return false;
    if (!part.empty()) ++written;
    start = stop + 1;
  }
  // A name of separators alone leaves written at 0 and is refused.
  return written > 0 && written == parts.parts.size();
}

bool IsPlainName(const std::string& name) {
  return IsNameBelow(name) && name.find_first_of("\\/") == std::string::npos;
}

bool HasParentPart(const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t stop = path.find_first_of("\\/", start);
    if (stop == std::string::npos) stop = path.size();
    if (path.compare(start, stop - start, "..") == 0) return true;
    start = stop + 1;
  }
  return false;
}

bool IsReservedName(const std::string& part) {
  if (part.empty()) return false;
  // This also refuses "." and "..", which end in a dot.
  if (part.back() == '.' || part.back() == ' ') return true;
  // The device is the name before its first dot, spaces at its end dropped.
  std::string base = FoldCase(part.substr(0, part.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static constexpr const char* kDevices[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
  for (const char* device : kDevices) {
    if (base == device) return true;
  }
  // "COM1 .txt" is refused as "com1", while "com0" and "com10" are ordinary names.
  return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

bool HasReservedPart(const std::string& value) {
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t stop = value.find_first_of("\\/", start);
    if (stop == std::string::npos) stop = value.size();
    const std::string part = value.substr(start, stop - start);
    const bool drive = start == 0 && part.size() == 2 && part[1] == ':';
    if (!drive && part.find_first_of("#@$~") == std::string::npos && IsReservedName(part)) {
      return true;
    }
    start = stop + 1;
  }
  return false;
}

bool HasReservedPartBelow(const ISystem& system, const std::string& path,
                          const std::string& folder) {
  const PathParts p = SplitPath(system.DisplayPath(path));
  const PathParts f = SplitPath(system.DisplayPath(folder));
  // Parts are skipped by count, not compared, so the path must already be known to lie below the
  // folder. With 2 folder parts and 4 path parts, indexes 2 and 3 are tested.
  for (std::size_t k = f.parts.size(); k < p.parts.size(); ++k) {
    if (IsReservedName(p.parts[k])) return true;
  }
  return false;
}

bool IsBelow(const ISystem& system, const std::string& path, const std::string& folder) {
  const PathParts p = SplitPath(system.DisplayPath(path));
  const PathParts f = SplitPath(system.DisplayPath(folder));
  // Equal counts fail too: a folder is not below itself.
  if (f.top.empty() || p.top != f.top || p.parts.size() <= f.parts.size()) return false;
  for (std::size_t k = 0; k < f.parts.size(); ++k) {
    // Whole parts are compared, so "C:\Game2" is not below "C:\Game".
    if (p.parts[k] != f.parts[k]) return false;
  }
  return true;
}

bool LiesInside(const ISystem& system, const std::string& path, const std::string& folder,
                LastPart last) {
  if (!IsBelow(system, path, folder)) return false;
  const PathParts p = SplitPath(system.DisplayPath(path));
  const PathParts f = SplitPath(system.DisplayPath(folder));
  // IsBelow has shown that the path has more parts than the folder, so the subtraction cannot
  // wrap. For a folder of 1 part and a path of 3, k takes 2 and 3 with kNoLink, but only 2 with
  // kMayBeLink. The folder itself is not tested.
  const std::size_t checked = last == LastPart::kNoLink ? p.parts.size() : p.parts.size() - 1;
  for (std::size_t k = f.parts.size() + 1; k <= checked; ++k) {
    if (system.IsLink(JoinPath(p, k))) return false;
  }
  return true;
}

}  // namespace installer
