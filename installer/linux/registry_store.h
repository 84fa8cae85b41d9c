// The registry of the Linux layer: one REGEDIT4 text file per root
// (HKEY_LOCAL_MACHINE.reg, HKEY_CURRENT_USER.reg) in one folder. A run reads
// the files once, under an exclusive lock on a lock file beside each, makes
// its changes in memory and writes each changed file once when it flushes
// (to a temporary file that is flushed, then renamed over the file), which
// also lets the locks go.
// Every line of a file that is not a key or a text or dword value (comments,
// hex: values, anything else) is kept byte for byte. Key names match without
// regard to ASCII case; text is UTF-8.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/core/system.h"

namespace installer::linux_layer {

// One key of a root with the values the store understands, as the file holds it.
struct RegKey {
  struct Value {
    std::string name;
    bool dword = false;
    std::string text;
    std::uint32_t number = 0;
  };
  std::string path;  // below the root, parts separated by "\"; empty for the root itself
  std::vector<Value> values;
};

// The text of one store file, line by line: reading and writing it again
// gives the same bytes, and a change rewrites only the lines it concerns.
class RegFile {
 public:
  static RegFile Parse(const std::string& text, const std::string& root_name);
  std::string Text() const;
  std::vector<RegKey> Keys() const;

  // Makes the key and every missing parent; true when any was missing.
  bool CreateKey(const std::string& key);
  // Sets a value in an existing key (the root itself always exists); false when the key is missing.
  bool SetValue(const std::string& key, const RegKey::Value& value);
  // Deletes the key and every key below it; false when it is missing or is the root.
  bool DeleteTree(const std::string& key);

 private:
  struct Line {
    std::string text;                    // as read, a trailing CR included
    std::optional<RegKey::Value> value;  // when the line is a value the store understands
  };
  struct Key {
    std::string path;
    std::vector<Line> lines;  // lines[0] is the "[...]" line
  };
  Key* Find(const std::string& path);
  Key& AddKey(const std::string& path);
  std::string NewLine(std::string text) const;

  std::string root_name_;
  std::vector<Line> preamble_;  // the lines before the first key
  std::vector<Key> keys_;
  bool final_newline_ = false;
  bool crlf_ = false;  // the file's lines end with CR LF
};

class RegistryStore {
 public:
  // How long a run waits for another program's lock before it gives up.
  static constexpr std::chrono::milliseconds kDefaultLockWait{10000};

  explicit RegistryStore(std::string folder,
                         std::chrono::milliseconds lock_wait = kDefaultLockWait);
  // Changes that were never flushed are dropped.
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  // Opens the key, creating it and every missing parent; false when the store cannot be read.
  bool CreateKey(RegRoot root, const std::string& key);
  // Sets a value in an existing key; false when the key is missing or the store cannot be read.
  bool SetString(RegRoot root, const std::string& key, const std::string& name,
                 const std::string& value);
  bool SetDword(RegRoot root, const std::string& key, const std::string& name, std::uint32_t value);
  // Deletes the key and every key below it; false when it is missing or is the root.
  bool DeleteTree(RegRoot root, const std::string& key);
  // Writes every changed file and lets the locks go; false when a file
  // could not be written, or a change since the last flush could not get at
  // the store at all.
  bool Flush();
  // The keys of a root as the store holds them now (its changes not yet
  // flushed included); empty when it has none. Reading takes no lock: the
  // files are only ever replaced whole.
  std::vector<RegKey> Keys(RegRoot root) const;
  // One key of a root as Keys gives it (names match without regard to
  // ASCII case); nullopt when it is missing.
  std::optional<RegKey> Find(RegRoot root, const std::string& key) const;
  // True while the store is read and locked (from the first change to the flush).
  bool is_open() const { return !locks_.empty(); }
  // The errno of the last failure to get at the store or to write it
  // (EWOULDBLOCK when another program held it too long); 0 when none.
  int last_error() const { return last_error_; }

  static std::string RootName(RegRoot root);
  // The store file of a root.
  std::string FilePath(RegRoot root) const;

 private:
  struct Root {
    RegFile file;
    bool changed = false;
  };
  // Takes both locks (waiting at most lock_wait_) and reads both files, once per run.
  bool Open();
  // Takes both locks, in a fixed order.
  bool Lock();
  // Notes why the store could not be opened and lets the locks go; returns false.
  bool Fail(int error);
  void Release();
  Root& Of(RegRoot root) { return roots_[root == RegRoot::kLocalMachine ? 0 : 1]; }
  const Root& Of(RegRoot root) const { return roots_[root == RegRoot::kLocalMachine ? 0 : 1]; }

  std::string folder_;
  std::chrono::milliseconds lock_wait_;
  std::vector<int> locks_;    // open while the files are read and not yet flushed
  bool open_failed_ = false;  // a change since the last flush found the store locked or unreadable
  int last_error_ = 0;
  Root roots_[2];
};

}  // namespace installer::linux_layer
