// The registry of the Linux layer: one REGEDIT4 text file per root
// (HKEY_LOCAL_MACHINE.reg, HKEY_CURRENT_USER.reg) in one folder. Every
// change reads the file, changes it and replaces it atomically (write to a
// temporary file, rename), holding an exclusive lock on a lock file beside it.
// Key names match without regard to ASCII case; text is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/core/system.h"

namespace installer::linux_layer {

// One key of a root with its values, as the store file holds it.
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

// Parses and writes the store file's text.
std::vector<RegKey> ParseRegFile(const std::string& text, const std::string& root_name);
std::string FormatRegFile(const std::vector<RegKey>& keys, const std::string& root_name);

class RegistryStore {
 public:
  explicit RegistryStore(std::string folder);

  // Opens the key, creating it and every missing parent; false on failure.
  bool CreateKey(RegRoot root, const std::string& key);
  // Sets a value in an existing key; false when the key is missing or the store fails.
  bool SetString(RegRoot root, const std::string& key, const std::string& name,
                 const std::string& value);
  bool SetDword(RegRoot root, const std::string& key, const std::string& name, std::uint32_t value);
  // Deletes the key and every key below it; false when it is missing or is the root.
  bool DeleteTree(RegRoot root, const std::string& key);
  // The keys of a root (for reading back); empty when the store has none.
  std::vector<RegKey> Keys(RegRoot root);

  static std::string RootName(RegRoot root);
  // The store file of a root.
  std::string FilePath(RegRoot root) const;

 private:
  // Runs `change` on the root's keys under the lock and saves when it returns true.
  template <typename Change>
  bool Update(RegRoot root, Change change);

  std::string folder_;
};

}  // namespace installer::linux_layer
