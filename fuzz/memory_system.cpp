/*
 * Keeps a whole machine in two maps: files and folders by folded path, and registry keys by folded
 * key. Path lookups go through Key, which resolves a path as text and accepts only drives C: and
 * D:, so different spellings of one path meet in one node. Each operation that alters files asks
 * Change first and touches the map only on true, which is what lets a fault strike between two
 * steps. AddFile, AddFolder and AddLinkFolder lay out the machine without counting. Registry edits
 * go to whatever Live returns, either the lasting registry or a pending copy that RegFlush puts in
 * its place.
 */
#include "fuzz/memory_system.h"

#include <algorithm>

#include "installer/core/text.h"
#include "installer/linux/codepage.h"
#include "installer/linux/digest.h"

namespace installer::fuzz {
namespace {

// "*" and "?" over bytes, capitals folded; "*.*" matches every name.
bool Matches(const std::string& mask, const std::string& name) {
  // Handled apart because the loop below would ask for a real dot, and a name such as "README" has
  // none.
  if (mask == "*.*") return true;
  const std::string m = FoldCase(mask), n = FoldCase(name);
  std::size_t mi = 0, ni = 0, star = std::string::npos, resume = 0;
  while (ni < n.size()) {
    if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
      ++mi;
      ++ni;
    } else if (mi < m.size() && m[mi] == '*') {
      // Remembers the star and where the name stood, with the star first taken as matching
      // nothing.
      star = mi++;
      resume = ni;
    } else if (star != std::string::npos) {
      // On a mismatch the last star swallows one more byte and the rest of the mask is tried
      // again. With "*ab" on "aab" the first try fails at the second "a", then the star takes one
      // byte and "ab" fits. Going back to the last star alone is enough.
      mi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  // The name is used up, so whatever is left of the mask may only have been stars.
  return mi == m.size();
}

// Brings the spellings of a key to one form by dropping leading, doubled and trailing backslashes:
// "\Software\\Felo\" becomes "software\felo". A key of nothing but backslashes becomes empty.
std::string RegistryKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return FoldCase(out);
}

// Every root other than kLocalMachine shares the second map.
int RootIndex(RegRoot root) { return root == RegRoot::kLocalMachine ? 0 : 1; }

}  // namespace

MemorySystem::MemorySystem(std::string own_path) : own_path_(std::move(own_path)) {
  // These two stand for the paths that GetSpecialFolder and WindowsDirectory return, so both exist
  // from the start.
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
    // Doubled backslashes shrink to one, but a pair at the very start survives because index 1 is
    // exempt: "C:\\a//b" becomes "C:\a\b", while "\\a" stays as it is.
    if (p[i] == '\\' && i > 1 && !out.empty() && out.back() == '\\') continue;
    out += p[i];
  }
  return out;
}

std::optional<std::string> MemorySystem::Key(const std::string& path) const {
  const std::string n = NormalisePath(DisplayPath(path));
  // A key has at least a letter, a colon and a backslash. The other methods rely on this: they
  // read the drive from key[0] and take a key of size 3 for a drive's top.
  if (n.size() < 3 || n[1] != ':' || n[2] != '\\') return std::nullopt;
  // Clears the ASCII case bit, so "c" (0x63) and "C" (0x43) compare alike.
  const char drive = static_cast<char>(n[0] & ~0x20);
  if (drive != 'C' && drive != 'D') return std::nullopt;
  return FoldCase(n);
}

// "c:\games\felo" gives "c:\games", and "c:\games" gives "c:\" with its backslash kept. A drive's
// top is its own parent, so callers that climb must stop at size 3.
std::string MemorySystem::ParentKey(const std::string& key) {
  const std::size_t sep = key.rfind('\\');
  return sep <= 2 ? key.substr(0, 3) : key.substr(0, sep);
}

// The pointer refers into nodes_ and dangles once that node is erased, so copy what is needed
// before changing the map.
const MemorySystem::Node* MemorySystem::Find(const std::string& path) const {
  const auto key = Key(path);
  if (!key) return nullptr;
  const auto it = nodes_.find(*key);
  return it == nodes_.end() ? nullptr : &it->second;
}

bool MemorySystem::ParentWritable(const std::string& key) const {
  if (key.size() <= 3 || key[0] != 'c') return false;  // a drive's top, or the disc
  const std::string parent = ParentKey(key);
  // The top of C: needs no node to be there.
  if (parent.size() == 3) return true;
  const auto it = nodes_.find(parent);
  return it != nodes_.end() && it->second.folder;
}

void MemorySystem::AddFolder(const std::string& path) {
  const auto key = Key(path);
  if (!key || key->size() <= 3) return;
  // Climbs until the parent is a drive's top, where the size check above ends the recursion.
  AddFolder(ParentKey(*key));
  // An existing node is updated in place, so a folder marked as a link keeps its mark when files
  // are laid out below it later.
  Node& node = nodes_[*key];
  node.folder = true;
  node.path = NormalisePath(DisplayPath(path));
}

void MemorySystem::AddLinkFolder(const std::string& path) {
  AddFolder(path);
  if (const auto key = Key(path)) nodes_[*key].link = true;
}

// Unlike PutFile, this may also fill the read-only disc D:, and it makes the folders on the way.
void MemorySystem::AddFile(const std::string& path, const std::string& bytes) {
  const auto key = Key(path);
  if (!key || key->size() <= 3) return;
  AddFolder(ParentKey(*key));
  nodes_[*key] = {false, false, NormalisePath(DisplayPath(path)), bytes};
}

void MemorySystem::InjectFault(Fault fault, int at) {
  fault_ = fault;
  fault_at_ = at;
  changes_ = 0;
}

bool MemorySystem::Change() {
  ++changes_;
  // The fault strikes once, because the count then moves past fault_at_. With kFail at 2, the
  // first change succeeds, the second fails and the third succeeds again. An `at` of 0 or less
  // does not match, since the count is raised before it is compared.
  if (fault_ == Fault::kNone || changes_ != fault_at_) return true;
  if (fault_ == Fault::kKill) throw Killed{};
  return false;
}

MemorySystem::Registry& MemorySystem::Live() {
  if (!registry_at_flush_) return registry_;
  // The first use after a flush copies the whole registry, and later edits gather in that copy. A
  // call that ends up changing nothing makes the copy too, so the next RegFlush still counts a
  // change.
  if (!pending_) pending_ = registry_;
  return *pending_;
}

bool MemorySystem::HasRegistryKey(RegRoot root, const std::string& key) const {
  return Live()[RootIndex(root)].count(RegistryKey(key)) != 0;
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
  // Takes both "C:" and "C:\", and any drive letter, not just the two this machine has.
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
  // A fixed 1073741824 bytes, which files written to the machine do not reduce.
  return std::uint64_t{1} << 30;
}

std::string MemorySystem::ShortPath(const std::string& path) const {
  const auto key = Key(path);
  if (!key) return {};
  // Short names are not modelled: what exists gets its full path back, and anything else an empty
  // string.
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
  // AddFolder makes no node for a drive's top, so it is answered here without a lookup.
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
  // A file of that name stands in the way and makes this fail; an existing folder succeeds without
  // counting a change.
  if (it != nodes_.end()) return it->second.folder;
  if ((*key)[0] != 'c') return false;
  const std::string parent = ParentKey(*key);
  // Parents come first and each folder made is its own change. If "C:\Games\Felo" needs both
  // folders and the second change fails, "C:\Games" stays behind.
  if (parent.size() > 3 && !ForceDirectories(parent)) return false;
  if (!Change()) return false;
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
  // A drive's top has no "." or ".." entries.
  if (folder->size() > 3) {
    for (const char* dots : {".", ".."}) {
      if (Matches(mask, dots)) found.push_back({dots, 0, true, false, false, false});
    }
  }
  // The key of a drive's top already ends in a backslash; a second one would match no node.
  const std::string prefix = folder->size() == 3 ? *folder : *folder + "\\";
  // The map is sorted, so all keys below the folder stand together from this point, and the loop
  // can stop at the first one without the prefix.
  for (auto it = nodes_.lower_bound(prefix);
       it != nodes_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    if (it->first.find('\\', prefix.size()) != std::string::npos) continue;  // deeper down
    const std::string name = it->second.path.substr(it->second.path.rfind('\\') + 1);
    if (!Matches(mask, name)) continue;
    found.push_back({name, it->second.bytes.size(), it->second.folder, false, false, false});
  }
  return found;
}

bool MemorySystem::PutFile(const std::string& path, const std::string& bytes) {
  const auto key = Key(path);
  // Refusals come before Change, so a write that cannot start does not use up a count.
  if (!key || !ParentWritable(*key)) return false;
  const auto it = nodes_.find(*key);
  if (it != nodes_.end() && it->second.folder) return false;
  if (!Change()) return false;
  nodes_[*key] = {false, false, NormalisePath(DisplayPath(path)), {}};
  // A failure or kill here leaves the file empty with its former bytes gone, as a write cut short
  // would.
  if (!Change()) return false;
  nodes_[*key].bytes = bytes;
  return true;
}

bool MemorySystem::CopyFile(const std::string& from, const std::string& to) {
  const Node* source = Find(from);
  if (source == nullptr || source->folder) return false;
  const std::string bytes = source->bytes;  // the node may be replaced by its own copy
  return PutFile(to, bytes);
}

bool MemorySystem::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const auto key = Key(path);
  const auto temp = Key(path + kTemporarySuffix);
  if (!key || !temp || !ParentWritable(*key)) return false;
  const auto it = nodes_.find(*key);
  if (it != nodes_.end() && it->second.folder) return false;
  // The temporary file arrives whole or not at all: only the rename makes it count.
  if (!Change()) return false;
  nodes_[*temp] = {false, false, NormalisePath(DisplayPath(path + kTemporarySuffix)), bytes};
  // On a failure the temporary file is cleared away. On a kill the exception skips that, so the
  // temporary file stays. Either way the target keeps its old bytes.
  if (!Change()) {
    nodes_.erase(*temp);
    return false;
  }
  // No Change lies between these two steps, so no fault can leave the machine with neither file.
  nodes_.erase(*temp);
  nodes_[*key] = {false, false, NormalisePath(DisplayPath(path)), bytes};
  return true;
}

bool MemorySystem::CopyFileAtomically(const std::string& from, const std::string& to) {
  const Node* source = Find(from);
  if (source == nullptr || source->folder) return false;
  // Copied out first, because WriteFileAtomically takes a reference and replaces nodes, one of
  // which may be the source.
  const std::string bytes = source->bytes;
  return WriteFileAtomically(to, bytes);
}

Removal MemorySystem::WalkBelow(const std::string& top, const std::string& path,
                                std::string& key) const {
  const auto t = Key(top);
  const auto p = Key(path);
  if (!t || !p) return Removal::kFailed;
  // The closing backslash keeps "c:\games\felo2" from passing as something below "c:\games\felo".
  const std::string prefix = t->size() == 3 ? *t : *t + "\\";
  // `top` itself is refused as well, so a deletion cannot take the folder it is confined to.
  if (p->size() <= prefix.size() || p->compare(0, prefix.size(), prefix) != 0) {
    return Removal::kFailed;
  }
  // Every folder after `top` on the way, as the Linux layer opens them.
  for (std::size_t sep = p->find('\\', prefix.size()); sep != std::string::npos;
       sep = p->find('\\', sep + 1)) {
    // For top "c:\games" and path "c:\games\felo\data\a.bmp" this looks at "c:\games\felo" and
    // "c:\games\felo\data". Neither `top` nor the last name is examined, so callers judge the last
    // one themselves.
    const auto it = nodes_.find(p->substr(0, sep));
    if (it == nodes_.end() || !it->second.folder) return Removal::kAlreadyGone;
    if (it->second.link) return Removal::kThroughLink;
  }
  key = *p;
  return Removal::kRemoved;
}

Removal MemorySystem::DeleteFileBelow(const std::string& top, const std::string& path) {
  std::string key;
  if (const Removal walk = WalkBelow(top, path, key); walk != Removal::kRemoved) return walk;
  const auto it = nodes_.find(key);
  // A folder under that name counts as the file being gone, and is left alone.
  if (it == nodes_.end() || it->second.folder) return Removal::kAlreadyGone;
  // The drive is tested first, so a refusal on the disc counts no change. Change does not touch
  // nodes_, so the iterator is still good for the erase.
  if (key[0] != 'c' || !Change()) return Removal::kFailed;
  nodes_.erase(it);
  return Removal::kRemoved;
}

Removal MemorySystem::RemoveDirectoryBelow(const std::string& top, const std::string& path) {
  std::string key;
  if (const Removal walk = WalkBelow(top, path, key); walk != Removal::kRemoved) return walk;
  const auto it = nodes_.find(key);
  if (it == nodes_.end()) return Removal::kAlreadyGone;
  if (!it->second.folder || it->second.link) return Removal::kThroughLink;
  // The first key at or after "folder\" is a child if there is one at all, so a single lookup
  // tells whether the folder is empty.
  const auto child = nodes_.lower_bound(key + "\\");
  if (child != nodes_.end() && child->first.compare(0, key.size() + 1, key + "\\") == 0) {
    return Removal::kNotEmpty;
  }
  if (key[0] != 'c' || !Change()) return Removal::kFailed;
  nodes_.erase(it);
  return Removal::kRemoved;
}

std::optional<std::string> MemorySystem::ReadFile(const std::string& path) const {
  const Node* n = Find(path);
  if (n == nullptr || n->folder) return std::nullopt;
  return n->bytes;
}

bool MemorySystem::WriteFile(const std::string& path, const std::string& bytes) {
  return PutFile(path, bytes);
}

std::optional<std::string> MemorySystem::AnsiToUtf8(const std::string& bytes) const {
  return linux_layer::Cp932ToUtf8(bytes);
}

std::optional<std::string> MemorySystem::Utf8ToAnsi(const std::string& text) const {
  return linux_layer::Utf8ToCp932(text);
}

std::string MemorySystem::Sha256(const std::string& bytes) const {
  return linux_layer::Sha256Hex(bytes);
}

bool MemorySystem::RegKeyExists(RegRoot root, const std::string& key) const {
  return HasRegistryKey(root, key);
}

std::optional<std::string> MemorySystem::RegGetString(RegRoot root, const std::string& key,
                                                      const std::string& name) const {
  const auto& keys = Live()[RootIndex(root)];
  const auto k = keys.find(RegistryKey(key));
  if (k == keys.end()) return std::nullopt;
  const auto v = k->second.find(FoldCase(name));
  if (v == k->second.end()) return std::nullopt;
  return v->second;
}

bool MemorySystem::RegCreateKey(RegRoot root, const std::string& key) {
  // Counted even when the key already exists, and only once however many parents are made.
  if (!RegistryChange()) return false;
  auto& keys = Live()[RootIndex(root)];
  const std::string k = RegistryKey(key);
  for (std::size_t sep = k.find('\\'); sep != std::string::npos; sep = k.find('\\', sep + 1)) {
    // Indexing makes a missing parent with no values and leaves an existing one as it was.
    keys[k.substr(0, sep)];
  }
  keys[k];
  return true;
}

bool MemorySystem::RegSetString(RegRoot root, const std::string& key, const std::string& name,
                                const std::string& value) {
  auto& keys = Live()[RootIndex(root)];
  const auto it = keys.find(RegistryKey(key));
  // The key must have been created before; a missing one fails without counting a change.
  if (it == keys.end() || !RegistryChange()) return false;
  it->second[FoldCase(name)] = value;
  return true;
}

bool MemorySystem::RegSetDword(RegRoot root, const std::string& key, const std::string& name,
                               std::uint32_t value) {
  // Only the decimal text is kept, so 0xFF reads back through RegGetString as "255".
  return RegSetString(root, key, name, std::to_string(value));
}

Removal MemorySystem::RegDeleteTree(RegRoot root, const std::string& key) {
  auto& keys = Live()[RootIndex(root)];
  const std::string k = RegistryKey(key);
  if (k.empty()) return Removal::kFailed;
  if (keys.count(k) == 0) return Removal::kAlreadyGone;
  if (!RegistryChange()) return Removal::kFailed;
  // The backslash added to the key spares siblings: deleting "software\felo" leaves
  // "software\felo2". The whole tree goes as one change.
  std::erase_if(keys, [&](const auto& entry) {
    return entry.first == k || entry.first.compare(0, k.size() + 1, k + "\\") == 0;
  });
  return Removal::kRemoved;
}

bool MemorySystem::RegFlush() {
  if (!pending_) return true;
  // All or nothing, as the store's rename.
  if (!Change()) {
    // The unflushed edits are dropped, so the program sees the last flushed registry again. A kill
    // throws before this line and leaves pending_ set, so EndProgram has to be called before
    // another program runs.
    pending_.reset();
    return false;
  }
  registry_ = *pending_;
  pending_.reset();
  return true;
}

bool MemorySystem::CreateShortcut(const std::string& folder, const std::string& name,
                                  const std::string& target, const std::string& working_dir,
                                  const std::string& description) {
  // The shortcut is a plain text file written by PutFile, so it takes two changes and fails when
  // its folder does not exist.
  return PutFile(folder + "\\" + name + ".lnk",
                 "[Shortcut]\r\n" + target + "\r\n" + working_dir + "\r\n" + description);
}

}  // namespace installer::fuzz
