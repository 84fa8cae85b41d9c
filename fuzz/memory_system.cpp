#include "fuzz/memory_system.h"

#include <algorithm>

#include "installer/core/text.h"
#include "installer/linux/codepage.h"

namespace installer::fuzz {
namespace {

// "*" and "?" over bytes, capitals folded; "*.*" matches every name.
bool Matches(const std::string& mask, const std::string& name) {
  if (mask == "*.*") return true;
  const std::string m = FoldCase(mask), n = FoldCase(name);
  std::size_t mi = 0, ni = 0, star = std::string::npos, resume = 0;
  while (ni < n.size()) {
    if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
      ++mi;
      ++ni;
    } else if (mi < m.size() && m[mi] == '*') {
      star = mi++;
      resume = ni;
    } else if (star != std::string::npos) {
      mi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  return mi == m.size();
}

std::string RegistryKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return FoldCase(out);
}

int RootIndex(RegRoot root) { return root == RegRoot::kLocalMachine ? 0 : 1; }

}  // namespace

MemorySystem::MemorySystem(std::string own_path) : own_path_(std::move(own_path)) {
  AddFolder("C:\\Programs");
  AddFolder("C:\\WINDOWS");
}

std::string MemorySystem::DisplayPath(const std::string& path) const {
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  // A lone leading "\" is the top of the disc the program runs from.
  if (!p.empty() && p[0] == '\\' && (p.size() < 2 || p[1] != '\\')) p = "D:" + p;
  std::string out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '\\' && i > 1 && !out.empty() && out.back() == '\\') continue;
    out += p[i];
  }
  return out;
}

std::optional<std::string> MemorySystem::Key(const std::string& path) const {
  const std::string n = NormalisePath(DisplayPath(path));
  if (n.size() < 3 || n[1] != ':' || n[2] != '\\') return std::nullopt;
  const char drive = static_cast<char>(n[0] & ~0x20);
  if (drive != 'C' && drive != 'D') return std::nullopt;
  return FoldCase(n);
}

std::string MemorySystem::ParentKey(const std::string& key) {
  const std::size_t sep = key.rfind('\\');
  return sep <= 2 ? key.substr(0, 3) : key.substr(0, sep);
}

const MemorySystem::Node* MemorySystem::Find(const std::string& path) const {
  const auto key = Key(path);
  if (!key) return nullptr;
  const auto it = nodes_.find(*key);
  return it == nodes_.end() ? nullptr : &it->second;
}

bool MemorySystem::ParentWritable(const std::string& key) const {
  if (key.size() <= 3 || key[0] != 'c') return false;  // a drive's top, or the disc
  const std::string parent = ParentKey(key);
  if (parent.size() == 3) return true;
  const auto it = nodes_.find(parent);
  return it != nodes_.end() && it->second.folder;
}

void MemorySystem::AddFolder(const std::string& path) {
  const auto key = Key(path);
  if (!key || key->size() <= 3) return;
  AddFolder(ParentKey(*key));
  Node& node = nodes_[*key];
  node.folder = true;
  node.path = NormalisePath(DisplayPath(path));
}

void MemorySystem::AddLinkFolder(const std::string& path) {
  AddFolder(path);
  if (const auto key = Key(path)) nodes_[*key].link = true;
}

void MemorySystem::AddFile(const std::string& path, const std::string& bytes) {
  const auto key = Key(path);
  if (!key || key->size() <= 3) return;
  AddFolder(ParentKey(*key));
  nodes_[*key] = {false, false, NormalisePath(DisplayPath(path)), bytes};
}

bool MemorySystem::HasRegistryKey(RegRoot root, const std::string& key) const {
  return registry_[RootIndex(root)].count(RegistryKey(key)) != 0;
}

std::vector<std::string> MemorySystem::Files() const {
  std::vector<std::string> files;
  for (const auto& [key, node] : nodes_) {
    if (!node.folder) files.push_back(node.path);
  }
  return files;
}

bool MemorySystem::IsFolderName(const std::string& path) const {
  return path.size() >= 2 && path[1] == ':';
}

bool MemorySystem::IsDriveRoot(const std::string& path) const {
  const std::string n = NormalisePath(DisplayPath(path));
  return n.size() <= 3 && n.size() >= 2 && n[1] == ':';
}

DriveType MemorySystem::GetDriveType(const std::string& path) const {
  const std::string n = DisplayPath(path);
  if (n.size() < 2 || n[1] != ':') return DriveType::kNoRootDir;
  switch (n[0] & ~0x20) {
    case 'C':
      return DriveType::kFixed;
    case 'D':
      return DriveType::kCdRom;
    default:
      return DriveType::kNoRootDir;
  }
}

std::optional<std::uint64_t> MemorySystem::DriveFreeBytes(const std::string& path) const {
  if (GetDriveType(path) != DriveType::kFixed) return std::nullopt;
  return std::uint64_t{1} << 30;
}

std::string MemorySystem::ShortPath(const std::string& path) const {
  const auto key = Key(path);
  if (!key) return {};
  if (key->size() == 3 || nodes_.count(*key) != 0) return NormalisePath(DisplayPath(path));
  return {};
}

bool MemorySystem::FileExists(const std::string& path) const {
  const Node* n = Find(path);
  return n != nullptr && !n->folder;
}

bool MemorySystem::DirectoryExists(const std::string& path) const {
  const auto key = Key(path);
  if (!key) return false;
  if (key->size() == 3) return true;
  const auto it = nodes_.find(*key);
  return it != nodes_.end() && it->second.folder;
}

bool MemorySystem::IsLink(const std::string& path) const {
  const Node* n = Find(path);
  return n != nullptr && n->link;
}

bool MemorySystem::ForceDirectories(const std::string& path) {
  const auto key = Key(path);
  if (!key) return false;
  if (key->size() == 3) return true;
  const auto it = nodes_.find(*key);
  if (it != nodes_.end()) return it->second.folder;
  if ((*key)[0] != 'c') return false;
  const std::string parent = ParentKey(*key);
  if (parent.size() > 3 && !ForceDirectories(parent)) return false;
  nodes_[*key] = {true, false, NormalisePath(DisplayPath(path)), {}};
  return true;
}

std::vector<FoundFile> MemorySystem::FindFiles(const std::string& pattern) const {
  const std::string p = DisplayPath(pattern);
  const std::size_t sep = p.rfind('\\');
  if (sep == std::string::npos) return {};
  const std::string mask = p.substr(sep + 1);
  const auto folder = Key(p.substr(0, sep + 1));
  if (!folder || !DirectoryExists(p.substr(0, sep + 1))) return {};
  std::vector<FoundFile> found;
  if (folder->size() > 3) {
    for (const char* dots : {".", ".."}) {
      if (Matches(mask, dots)) found.push_back({dots, 0, true, false, false, false});
    }
  }
  const std::string prefix = folder->size() == 3 ? *folder : *folder + "\\";
  for (auto it = nodes_.lower_bound(prefix);
       it != nodes_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    if (it->first.find('\\', prefix.size()) != std::string::npos) continue;  // deeper down
    const std::string name = it->second.path.substr(it->second.path.rfind('\\') + 1);
    if (!Matches(mask, name)) continue;
    found.push_back({name, it->second.bytes.size(), it->second.folder, false, false, false});
  }
  return found;
}

bool MemorySystem::CopyFile(const std::string& from, const std::string& to) {
  const Node* source = Find(from);
  const auto key = Key(to);
  if (source == nullptr || source->folder || !key || !ParentWritable(*key)) return false;
  const auto it = nodes_.find(*key);
  if (it != nodes_.end() && it->second.folder) return false;
  const std::string bytes = source->bytes;  // the node may be replaced by its own copy
  nodes_[*key] = {false, false, NormalisePath(DisplayPath(to)), bytes};
  return true;
}

bool MemorySystem::DeleteFile(const std::string& path) {
  const auto key = Key(path);
  if (!key || (*key)[0] != 'c') return false;
  const auto it = nodes_.find(*key);
  if (it == nodes_.end() || it->second.folder) return false;
  nodes_.erase(it);
  return true;
}

bool MemorySystem::RemoveDirectory(const std::string& path) {
  const auto key = Key(path);
  if (!key || (*key)[0] != 'c' || key->size() == 3) return false;
  const auto it = nodes_.find(*key);
  if (it == nodes_.end() || !it->second.folder) return false;
  const auto child = nodes_.lower_bound(*key + "\\");
  if (child != nodes_.end() && child->first.compare(0, key->size() + 1, *key + "\\") == 0) {
    return false;  // not empty
  }
  nodes_.erase(it);
  return true;
}

std::optional<std::string> MemorySystem::ReadFile(const std::string& path) const {
  const Node* n = Find(path);
  if (n == nullptr || n->folder) return std::nullopt;
  return n->bytes;
}

bool MemorySystem::WriteFile(const std::string& path, const std::string& bytes) {
  const auto key = Key(path);
  if (!key || !ParentWritable(*key)) return false;
  const auto it = nodes_.find(*key);
  if (it != nodes_.end() && it->second.folder) return false;
  nodes_[*key] = {false, false, NormalisePath(DisplayPath(path)), bytes};
  return true;
}

std::optional<std::string> MemorySystem::AnsiToUtf8(const std::string& bytes) const {
  return linux_layer::Cp932ToUtf8(bytes);
}

std::optional<std::string> MemorySystem::Utf8ToAnsi(const std::string& text) const {
  return linux_layer::Utf8ToCp932(text);
}

bool MemorySystem::RegCreateKey(RegRoot root, const std::string& key) {
  auto& keys = registry_[RootIndex(root)];
  const std::string k = RegistryKey(key);
  for (std::size_t sep = k.find('\\'); sep != std::string::npos; sep = k.find('\\', sep + 1)) {
    keys[k.substr(0, sep)];
  }
  keys[k];
  return true;
}

bool MemorySystem::RegSetString(RegRoot root, const std::string& key, const std::string& name,
                                const std::string& value) {
  auto& keys = registry_[RootIndex(root)];
  const auto it = keys.find(RegistryKey(key));
  if (it == keys.end()) return false;
  it->second[FoldCase(name)] = value;
  return true;
}

bool MemorySystem::RegSetDword(RegRoot root, const std::string& key, const std::string& name,
                               std::uint32_t value) {
  return RegSetString(root, key, name, std::to_string(value));
}

bool MemorySystem::RegDeleteTree(RegRoot root, const std::string& key) {
  auto& keys = registry_[RootIndex(root)];
  const std::string k = RegistryKey(key);
  if (k.empty()) return false;
  return std::erase_if(keys, [&](const auto& entry) {
           return entry.first == k || entry.first.compare(0, k.size() + 1, k + "\\") == 0;
         }) > 0;
}

bool MemorySystem::CreateShortcut(const std::string& folder, const std::string& name,
                                  const std::string& target, const std::string& working_dir,
                                  const std::string& description) {
  return WriteFile(folder + "\\" + name + ".lnk",
                   "[Shortcut]\r\n" + target + "\r\n" + working_dir + "\r\n" + description);
}

}  // namespace installer::fuzz
