// The fuzzer's bytes are a registry store file of the Linux layer. Checked:
// reading and writing it again gives the same bytes; after keys and values
// are set and a key is deleted, the text reads back with exactly those
// changes, and every line that was not changed is still there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer/core/text.h"
#include "installer/linux/registry_store.h"

using installer::linux_layer::RegFile;
using installer::linux_layer::RegKey;

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

const RegKey* Find(const std::vector<RegKey>& keys, const std::string& path) {
  for (const RegKey& k : keys) {
    if (installer::SameText(k.path, path)) return &k;
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RegFile file = RegFile::Parse(text, "HKEY_CURRENT_USER");
  if (file.Text() != text) Fail("round trip changed the bytes");
  const std::vector<RegKey> before = file.Keys();
  // The changes touch only names the text does not hold, so that no line
  // that was there has a reason to change.
  for (const RegKey& k : before) {
    if (installer::FoldCase(k.path).rfind("software\\fuzz", 0) == 0) return 0;
  }
  const RegKey* first = before.empty() || before.front().path.empty() ? nullptr : &before.front();
  if (first != nullptr) {
    for (const RegKey::Value& v : first->values) {
      if (installer::SameText(v.name, "FuzzNew")) return 0;
    }
  }

  file.CreateKey("Software\\Fuzz\\Sub");
  if (!file.SetValue("software\\fuzz", {"Text", false, "a \"quoted\" \\ value", 0})) {
    Fail("no value in a key just made");
  }
  if (!file.SetValue("Software\\Fuzz", {"Number", true, {}, 0xDEADBEEF})) Fail("no dword");
  if (first != nullptr && !file.SetValue(first->path, {"FuzzNew", false, "new", 0})) {
    Fail("no value in a key that was there");
  }
  if (!file.DeleteTree("Software\\Fuzz\\Sub")) Fail("could not delete a key just made");

  const std::string after_text = file.Text();
  const std::vector<RegKey> after = RegFile::Parse(after_text, "HKEY_CURRENT_USER").Keys();
  const RegKey* fuzz = Find(after, "Software\\Fuzz");
  if (fuzz == nullptr || Find(after, "Software\\Fuzz\\Sub") != nullptr)
    Fail("keys made or deleted");
  bool text_seen = false, number_seen = false;
  for (const RegKey::Value& v : fuzz->values) {
    if (v.name == "Text" && !v.dword && v.text == "a \"quoted\" \\ value") text_seen = true;
    if (v.name == "Number" && v.dword && v.number == 0xDEADBEEF) number_seen = true;
  }
  if (!text_seen || !number_seen) Fail("values set do not read back");
  if (first != nullptr) {
    const RegKey* again = Find(after, first->path);
    if (again == nullptr || again->values.size() != first->values.size() + 1) {
      Fail("the values of a key that was there changed");
    }
  }

  // Every line that was there is still there.
  std::vector<std::string> old_lines = installer::SplitLines(text),
                           new_lines = installer::SplitLines(after_text);
  std::sort(old_lines.begin(), old_lines.end());
  std::sort(new_lines.begin(), new_lines.end());
  if (!std::includes(new_lines.begin(), new_lines.end(), old_lines.begin(), old_lines.end())) {
    Fail("a line that was there was lost");
  }
  return 0;
}
