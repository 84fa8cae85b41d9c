/*
 * Keeps two registry roots as .reg text files and edits them in place, so that lines it does not
 * understand survive. RegFile holds the text as lines grouped under their key headers, with a
 * parsed value beside each line that has one. The first change through RegistryStore locks both
 * files and loads them; later changes work on that copy until Flush writes the changed roots and
 * gives up the locks. Reads use the copy while the locks are held and the files on disk otherwise.
 */
#include "installer/linux/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "installer/core/text.h"
#include "installer/linux/file_ops.h"

namespace installer::linux_layer {
namespace {

// Drops leading, trailing and doubled backslashes, so "\Software\\App\" becomes "Software\App" and
// the root itself becomes the empty string. Letter case is kept; lookups compare with SameText.
std::string NormaliseKey(const std::string& key) {
  std::string out;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (key[i] == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += key[i];
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// The backslash test keeps "Software\App2" from counting as below "Software\App". A key is not
// below itself, so DeleteTree tests for equality separately.
bool IsBelow(const std::string& key, const std::string& top) {
  return key.size() > top.size() + 1 && key[top.size()] == '\\' &&
         SameText(key.substr(0, top.size()), top);
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Reads a quoted string starting at `i` (at the opening quote); moves `i` past it.
std::optional<std::string> Unquote(const std::string& line, std::size_t& i) {
  if (i >= line.size() || line[i] != '"') return std::nullopt;
  std::string out;
  for (++i; i < line.size(); ++i) {
    // A backslash stands for whatever character follows it, which undoes Quote: an escaped quote
    // does not end the text.
    if (line[i] == '\\' && i + 1 < line.size()) {
      out += line[++i];
    } else if (line[i] == '"') {
      ++i;
      return out;
    } else {
      out += line[i];
    }
  }
  // Without a closing quote the text is not accepted, and the whole line then counts as having no
  // value.
  return std::nullopt;
}

// A value line the store understands: "name"= or @=, then a quoted text or
// dword: with one to eight hexadecimal digits, and nothing after it.
std::optional<RegKey::Value> ParseValue(const std::string& line) {
  std::size_t i = 0;
  RegKey::Value value;
  // The name stays empty for "@", and FormatValue writes an empty name back as "@".
  if (!line.empty() && line[0] == '@') {
    i = 1;
  } else if (auto name = Unquote(line, i)) {
    value.name = *name;
  } else {
    return std::nullopt;
  }
  if (i >= line.size() || line[i] != '=') return std::nullopt;
  ++i;
  if (line.compare(i, 6, "dword:") == 0) {
    const std::string digits = line.substr(i + 6);
    // Eight hexadecimal digits fill 32 bits exactly, so the shifts below cannot push a digit out.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t number = 0;
    for (char c : digits) {
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return std::nullopt;
      }
      // For "1f" the number goes from 1 to 1 * 16 + 15 = 31.
      number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    value.dword = true;
    value.number = number;
    return value;
  }
  auto text = Unquote(line, i);
  if (!text || i != line.size()) return std::nullopt;
  value.text = *text;
  return value;
}

// The inverse of ParseValue. Numbers are padded to eight digits, so 31 is written as
// dword:0000001f.
std::string FormatValue(const RegKey::Value& v) {
  std::string out = v.name.empty() ? "@" : Quote(v.name);
  if (v.dword) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", v.number);
    return out + "=dword:" + hex;
  }
  return out + "=" + Quote(v.text);
}

std::string WithoutCr(const std::string& line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

bool IsBlank(const std::string& line) { return WithoutCr(line).empty(); }

}  // namespace

// --- RegFile ---

RegFile RegFile::Parse(const std::string& text, const std::string& root_name) {
  RegFile file;
  file.root_name_ = root_name;
  // Remembered because splitting at newlines loses the difference between a last line that ends
  // with one and a last line that does not.
  file.final_newline_ = !text.empty() && text.back() == '\n';
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // The stored text keeps its carriage return, so Text can give back the same bytes; only the
    // copy used for parsing loses it.
    Line line{text.substr(start, end - start), std::nullopt};
    start = end + 1;
    // The first line alone decides which line ending added lines get.
    if (first) file.crlf_ = !line.text.empty() && line.text.back() == '\r';
    first = false;
    const std::string bare = WithoutCr(line.text);
    if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
      std::string path = bare.substr(1, bare.size() - 2);
      // The root name is cut off only when the path ends there or a backslash follows:
      // "HKEY_CURRENT_USER\Software" becomes "Software". A header that names some other root keeps
      // its full path as the key.
      if (path.size() >= root_name.size() &&
          SameText(path.substr(0, root_name.size()), root_name) &&
          (path.size() == root_name.size() || path[root_name.size()] == '\\')) {
        path = path.substr(root_name.size());
      }
      file.keys_.push_back({NormaliseKey(path), {std::move(line)}});
      continue;
    }
    if (file.keys_.empty()) {
      file.preamble_.push_back(std::move(line));
      continue;
    }
    // A comment or an unknown kind of value gets no parsed value here but stays among the key's
    // lines, so it is written back untouched.
    line.value = ParseValue(bare);
    file.keys_.back().lines.push_back(std::move(line));
  }
  return file;
}

// Newlines go between lines and the last one depends on final_newline_, so a file that was parsed
// and not changed comes out byte for byte the same.
std::string RegFile::Text() const {
  std::string out;
  bool any = false;
  auto add = [&](const Line& line) {
    if (any) out += '\n';
    out += line.text;
    any = true;
  };
  for (const Line& line : preamble_) add(line);
  for (const Key& key : keys_) {
    for (const Line& line : key.lines) add(line);
  }
  if (any && final_newline_) out += '\n';
  return out;
}

std::vector<RegKey> RegFile::Keys() const {
  std::vector<RegKey> keys;
  keys.reserve(keys_.size());
  for (const Key& key : keys_) {
    RegKey k{key.path, {}};
    for (const Line& line : key.lines) {
      if (line.value) k.values.push_back(*line.value);
    }
    keys.push_back(std::move(k));
  }
  return keys;
}

std::string RegFile::NewLine(std::string text) const {
  if (crlf_) text += '\r';
  return text;
}

RegFile::Key* RegFile::Find(const std::string& path) {
  for (Key& k : keys_) {
    if (SameText(k.path, path)) return &k;
  }
  return nullptr;
}

// Expects a normalised path that is not in the file yet. The returned reference points into keys_,
// so it holds only until keys are next added or removed.
RegFile::Key& RegFile::AddKey(const std::string& path) {
  final_newline_ = true;
  if (preamble_.empty() && keys_.empty()) preamble_.push_back({NewLine("REGEDIT4"), std::nullopt});
  // A blank line before each key, as the files are written.
  std::vector<Line>& last = keys_.empty() ? preamble_ : keys_.back().lines;
  if (last.empty() || !IsBlank(last.back().text)) last.push_back({NewLine(""), std::nullopt});
  const std::string header = "[" + root_name_ + (path.empty() ? "" : "\\" + path) + "]";
  keys_.push_back({path, {{NewLine(header), std::nullopt}}});
  return keys_.back();
}

bool RegFile::CreateKey(const std::string& key) {
  const std::string path = NormaliseKey(key);
  bool added = false;
  std::size_t from = 0;
  // Every parent exists too, as it does after the system makes a key.
  while (true) {
    const std::size_t sep = path.find('\\', from);
    const std::string part = path.substr(0, sep);
    // For "Software\App" this adds "Software" and then "Software\App", skipping those present. The
    // root's empty path adds nothing.
    if (!part.empty() && Find(part) == nullptr) {
      AddKey(part);
      added = true;
    }
    if (sep == std::string::npos) break;
    from = sep + 1;
  }
  return added;
}

bool RegFile::SetValue(const std::string& key, const RegKey::Value& value) {
  const std::string path = NormaliseKey(key);
  Key* k = Find(path);
  if (k == nullptr) {
    // A missing key is an error for the caller, but the root always counts as existing, so its
    // section is made on first use.
    if (!path.empty()) return false;
    k = &AddKey(path);
  }
  final_newline_ = true;
  for (Line& line : k->lines) {
    if (line.value && SameText(line.value->name, value.name)) {
      RegKey::Value v = value;
      v.name = line.value->name;  // the value keeps the spelling it was made with
      line.text = NewLine(FormatValue(v));
      line.value = std::move(v);
      return true;
    }
  }
  // After the key's last line that is not blank, so that the blank line
  // before the next key stays where it is.
  std::size_t at = k->lines.size();
  while (at > 1 && IsBlank(k->lines[at - 1].text)) --at;
  k->lines.insert(k->lines.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{NewLine(FormatValue(value)), value});
  return true;
}

bool RegFile::DeleteTree(const std::string& key) {
  const std::string path = NormaliseKey(key);
  // An empty path means the root, which is never deleted.
  if (path.empty()) return false;
  const std::size_t before = keys_.size();
  // The lines go with their key, including those that did not parse and the blank ones after it.
  std::erase_if(keys_,
                [&](const Key& k) { return SameText(k.path, path) || IsBelow(k.path, path); });
  return keys_.size() != before;
}

// --- RegistryStore ---

RegistryStore::RegistryStore(std::string folder, std::chrono::milliseconds lock_wait)
    : folder_(std::move(folder)), lock_wait_(lock_wait) {}

// Changes that were not flushed are dropped here, not written.
RegistryStore::~RegistryStore() { Release(); }

std::string RegistryStore::RootName(RegRoot root) {
  return root == RegRoot::kLocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::string RegistryStore::FilePath(RegRoot root) const {
  return folder_ + "/" + RootName(root) + ".reg";
}

// Closing a descriptor gives up its flock. An empty locks_ also tells Open and Keys that the
// loaded copy no longer counts.
void RegistryStore::Release() {
  for (int fd : locks_) ::close(fd);
  locks_.clear();
}

// Gives up a lock already taken on the first root too, so a later Open starts from nothing.
bool RegistryStore::Fail(int error) {
  last_error_ = error;
  Release();
  return false;
}

bool RegistryStore::Lock() {
  std::error_code ec;
  // An error here is not looked at, because opening the lock file below then fails and reports it.
  std::filesystem::create_directories(folder_, ec);
  const auto deadline = std::chrono::steady_clock::now() + lock_wait_;
  // The roots are always locked in the same order, so two runs cannot each
  // hold the lock the other waits for.
  for (RegRoot root : {RegRoot::kLocalMachine, RegRoot::kCurrentUser}) {
    // The lock sits on a file of its own because a flock belongs to the opened file, not to its
    // name: it would not hold off a run that opens a replacement.
    const std::string lock_path = FilePath(root) + ".lock";
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(errno);
    locks_.push_back(fd);
    // Polling without blocking lets the wait end at the deadline, which both roots share. With a
    // wait of zero each lock is tried once, unless it is free.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error != EWOULDBLOCK && error != EINTR) return Fail(error);
      if (std::chrono::steady_clock::now() >= deadline) return Fail(EWOULDBLOCK);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  return true;
}

// The files are read only after both locks are held, so another run that takes the locks cannot
// change them between this read and Flush.
bool RegistryStore::Open() {
  if (!locks_.empty()) return true;
  // Flush reports a change that could not even start.
  open_failed_ = true;
  if (!Lock()) return false;
  for (RegRoot root : {RegRoot::kLocalMachine, RegRoot::kCurrentUser}) {
    std::string text;
    std::ifstream in(FilePath(root), std::ios::binary);
    std::error_code ec;
    if (in) {
      std::stringstream bytes;
      bytes << in.rdbuf();
      text = bytes.str();
    } else if (std::filesystem::exists(FilePath(root), ec) || ec) {
      // A file that is there but cannot be read would be replaced by one
      // without its keys.
      return Fail(ec ? ec.value() : EACCES);
    }
    // A file that does not exist leaves the text empty, which gives a root without keys.
    Of(root) = {RegFile::Parse(text, RootName(root)), false};
  }
  open_failed_ = false;
  return true;
}

bool RegistryStore::Flush() {
  bool ok = !open_failed_;
  open_failed_ = false;
  if (!locks_.empty()) {
    for (RegRoot root : {RegRoot::kLocalMachine, RegRoot::kCurrentUser}) {
      Root& r = Of(root);
      if (!r.changed) continue;
      // A failed write does not keep the other root from being written; the result is false if
      // either fails.
      if (const int error = WriteAtomically(FilePath(root), r.file.Text(), 0666)) {
        last_error_ = error;
        ok = false;
      }
      // Cleared even after a failed write, since the copy is given up with the locks and the next
      // Open reads the files again.
      r.changed = false;
    }
  }
  Release();
  return ok;
}

// While the locks are held the result includes changes not yet flushed. Otherwise the file is read
// without a lock, and one that cannot be opened reads as having no keys.
std::vector<RegKey> RegistryStore::Keys(RegRoot root) const {
  if (!locks_.empty()) return Of(root).file.Keys();
  std::ifstream in(FilePath(root), std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return RegFile::Parse(text.str(), RootName(root)).Keys();
}

std::optional<RegKey> RegistryStore::Find(RegRoot root, const std::string& key) const {
  const std::string path = NormaliseKey(key);
  for (RegKey& k : Keys(root)) {
    // The list is a temporary that belongs to this loop, so the match can be moved out of it.
    if (SameText(k.path, path)) return std::move(k);
  }
  return std::nullopt;
}

bool RegistryStore::CreateKey(RegRoot root, const std::string& key) {
  if (!Open()) return false;
  Root& r = Of(root);
  // An existing key is a success too, but leaves the root unmarked so that Flush does not rewrite
  // its file for nothing.
  if (r.file.CreateKey(key)) r.changed = true;
  return true;
}

bool RegistryStore::SetString(RegRoot root, const std::string& key, const std::string& name,
                              const std::string& value) {
  if (!Open()) return false;
  Root& r = Of(root);
  // The key must have been created before, unless it is the root; otherwise nothing changes and
  // the result is false.
  if (!r.file.SetValue(key, {name, false, value, 0})) return false;
  r.changed = true;
  return true;
}

bool RegistryStore::SetDword(RegRoot root, const std::string& key, const std::string& name,
                             std::uint32_t value) {
  if (!Open()) return false;
  Root& r = Of(root);
  if (!r.file.SetValue(key, {name, true, {}, value})) return false;
  r.changed = true;
  return true;
}

bool RegistryStore::DeleteTree(RegRoot root, const std::string& key) {
  if (!Open()) return false;
  Root& r = Of(root);
  // False here means that no key matched, whereas false from Open means that the store could not
  // be locked or read.
  if (!r.file.DeleteTree(key)) return false;
  r.changed = true;
  return true;
}

}  // namespace installer::linux_layer
