/*
 * Runs a table of texts through the doubling. A text that already holds "@@" comes out with four
 * signs, so a label must go through the function once, not twice.
 */
#include "installer/ui/fltk/label_text.h"

#include <gtest/gtest.h>

namespace installer::fltk {
namespace {

TEST(LiteralLabel, DoublesEveryAtSignAndKeepsAllElse) {
  struct Case {
    const char* text;
    const char* label;
  } cases[] = {
      {"", ""},
      {"フェロホップ", "フェロホップ"},
      {"@", "@@"},
      {"@2 start", "@@2 start"},
      {"user@host", "user@@host"},
      {"end@", "end@@"},
      {"@@", "@@@@"},
      {"a&b\nc", "a&b\nc"},  // access keys and line breaks are the caller's
  };
  for (const Case& c : cases) EXPECT_EQ(LiteralLabel(c.text), c.label) << c.text;
}

}  // namespace
}  // namespace installer::fltk
