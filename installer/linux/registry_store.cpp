#include "installer/linux/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "installer/core/text.h"

namespace installer::linux_layer {
namespace {

std::string NormaliseKey(const std::string& key) {
  std::string out;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (key[i] == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += key[i];
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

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
    if (line[i] == '\\' && i + 1 < line.size()) {
      out += line[++i];
    } else if (line[i] == '"') {
      ++i;
      return out;
    } else {
      out += line[i];
    }
  }
  return std::nullopt;
}

RegKey* Find(std::vector<RegKey>& keys, const std::string& path) {
  for (RegKey& k : keys) {
    if (SameText(k.path, path)) return &k;
  }
  return nullptr;
}

void SetValue(RegKey& key, RegKey::Value value) {
  for (RegKey::Value& v : key.values) {
    if (SameText(v.name, value.name)) {
      value.name = v.name;  // the value keeps the spelling it was made with
      v = std::move(value);
      return;
    }
  }
  key.values.push_back(std::move(value));
}

// Holds an exclusive lock on a file for its lifetime.
class FileLock {
 public:
  explicit FileLock(const std::string& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

std::vector<RegKey> ParseRegFile(const std::string& text, const std::string& root_name) {
  std::vector<RegKey> keys;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string path = line.substr(1, line.size() - 2);
      if (SameText(path.substr(0, root_name.size()), root_name)) {
        path = path.substr(root_name.size());
      }
      keys.push_back({NormaliseKey(path), {}});
      continue;
    }
    if (keys.empty() || line.empty()) continue;
    std::size_t i = 0;
    RegKey::Value value;
    if (line[0] == '@') {
      i = 1;
    } else if (auto name = Unquote(line, i)) {
      value.name = *name;
    } else {
      continue;
    }
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    if (line.compare(i, 6, "dword:") == 0) {
      value.dword = true;
      value.number = static_cast<std::uint32_t>(std::stoul(line.substr(i + 6), nullptr, 16));
    } else if (auto text_value = Unquote(line, i)) {
      value.text = *text_value;
    } else {
      continue;
    }
    keys.back().values.push_back(std::move(value));
  }
  return keys;
}

std::string FormatRegFile(const std::vector<RegKey>& keys, const std::string& root_name) {
  std::string out = "REGEDIT4\n";
  for (const RegKey& key : keys) {
    out += "\n[" + root_name + (key.path.empty() ? "" : "\\" + key.path) + "]\n";
    for (const RegKey::Value& v : key.values) {
      out += v.name.empty() ? "@" : Quote(v.name);
      if (v.dword) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", v.number);
        out += std::string("=dword:") + hex + "\n";
      } else {
        out += "=" + Quote(v.text) + "\n";
      }
    }
  }
  return out;
}

RegistryStore::RegistryStore(std::string folder) : folder_(std::move(folder)) {}

std::string RegistryStore::RootName(RegRoot root) {
  return root == RegRoot::kLocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::string RegistryStore::FilePath(RegRoot root) const {
  return folder_ + "/" + RootName(root) + ".reg";
}

template <typename Change>
bool RegistryStore::Update(RegRoot root, Change change) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string path = FilePath(root);
  FileLock lock(path + ".lock");
  if (!lock.held()) return false;
  std::vector<RegKey> keys = Keys(root);
  if (!change(keys)) return false;
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << FormatRegFile(keys, RootName(root));
    out.flush();
    if (!out) return false;
  }
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

std::vector<RegKey> RegistryStore::Keys(RegRoot root) {
  std::ifstream in(FilePath(root), std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  return ParseRegFile(text.str(), RootName(root));
}

bool RegistryStore::CreateKey(RegRoot root, const std::string& key) {
  const std::string path = NormaliseKey(key);
  return Update(root, [&](std::vector<RegKey>& keys) {
    // Every parent exists too, as it does after the system makes a key.
    std::size_t from = 0;
    while (true) {
      const std::size_t sep = path.find('\\', from);
      const std::string part = path.substr(0, sep);
      if (!part.empty() && Find(keys, part) == nullptr) keys.push_back({part, {}});
      if (sep == std::string::npos) break;
      from = sep + 1;
    }
    return true;
  });
}

bool RegistryStore::SetString(RegRoot root, const std::string& key, const std::string& name,
                              const std::string& value) {
  return Update(root, [&](std::vector<RegKey>& keys) {
    RegKey* k = Find(keys, NormaliseKey(key));
    if (k == nullptr && !NormaliseKey(key).empty()) return false;
    if (k == nullptr) {
      keys.insert(keys.begin(), RegKey{"", {}});
      k = &keys.front();
    }
    SetValue(*k, {name, false, value, 0});
    return true;
  });
}

bool RegistryStore::SetDword(RegRoot root, const std::string& key, const std::string& name,
                             std::uint32_t value) {
  return Update(root, [&](std::vector<RegKey>& keys) {
    RegKey* k = Find(keys, NormaliseKey(key));
    if (k == nullptr && !NormaliseKey(key).empty()) return false;
    if (k == nullptr) {
      keys.insert(keys.begin(), RegKey{"", {}});
      k = &keys.front();
    }
    SetValue(*k, {name, true, {}, value});
    return true;
  });
}

bool RegistryStore::DeleteTree(RegRoot root, const std::string& key) {
  const std::string path = NormaliseKey(key);
  if (path.empty()) return false;
  return Update(root, [&](std::vector<RegKey>& keys) {
    const std::size_t before = keys.size();
    std::erase_if(keys,
                  [&](const RegKey& k) { return SameText(k.path, path) || IsBelow(k.path, path); });
    return keys.size() != before;
  });
}

}  // namespace installer::linux_layer
