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
  while (start <= name.size()) {
    std::size_t stop = name.find_first_of("\\/", start);
    if (stop == std::string::npos) stop = name.size();
    const std::string part = name.substr(start, stop - start);
    if (part == "." || part == "..") return false;
    if (!part.empty()) ++written;
    start = stop + 1;
  }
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

bool LiesInside(const ISystem& system, const std::string& path, const std::string& folder,
                LastPart last) {
  const PathParts p = SplitPath(system.DisplayPath(path));
  const PathParts f = SplitPath(system.DisplayPath(folder));
  if (f.top.empty() || p.top != f.top || p.parts.size() <= f.parts.size()) return false;
  for (std::size_t k = 0; k < f.parts.size(); ++k) {
    if (p.parts[k] != f.parts[k]) return false;
  }
  const std::size_t checked = last == LastPart::kNoLink ? p.parts.size() : p.parts.size() - 1;
  for (std::size_t k = f.parts.size() + 1; k <= checked; ++k) {
    if (system.IsLink(JoinPath(p, k))) return false;
  }
  return true;
}

}  // namespace installer
