// The fuzzer's bytes are a best-score file. Checked: reading never fails,
// and after the best score is written, it reads back as written while the
// file's other values read as before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/files/ini_text.h"

namespace {
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  felohop::HiScoreFromText(text);
  // Values of the same section and of another section holding the same key.
  const auto other = felohop::IniReadValue(text, "FELOHOP", "X");
  const auto elsewhere = felohop::IniReadValue(text, "OTHER", "HISCORE");
  for (std::int32_t score : {0, 123450, -1, std::numeric_limits<std::int32_t>::max()}) {
    const std::string written = felohop::TextWithHiScore(text, score);
    if (felohop::HiScoreFromText(written) != score) Fail("best score does not read back");
    if (felohop::IniReadValue(written, "FELOHOP", "X") != other) Fail("another value changed");
    if (felohop::IniReadValue(written, "OTHER", "HISCORE") != elsewhere) {
      Fail("the same key in another section changed");
    }
  }
  return 0;
}
