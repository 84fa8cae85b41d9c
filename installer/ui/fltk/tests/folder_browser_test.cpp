/*
 * Tests the clean-up of a chosen path on strings alone. No chooser opens and the folders need not
 * exist, because the path is normalised by its text without asking the file system.
 */
#include "installer/ui/fltk/folder_browser.h"

#include <gtest/gtest.h>

namespace installer::fltk {
namespace {

TEST(FolderPath, ResolvesDotsAndDropsTrailingSlashesButKeepsTheRoot) {
  struct Case {
    const char* chosen;
    const char* path;
  } cases[] = {
      {"/home/a/Games", "/home/a/Games"},
      {"/home/a/Games/", "/home/a/Games"},
      {"/home/a/Games//", "/home/a/Games"},
      {"/", "/"},
      {"//", "/"},
      {"/home/ゲーム/", "/home/ゲーム"},
      {"/home/a/ゲーム/..", "/home/a"},
      {"/home/a/./Games/.", "/home/a/Games"},
      {"/..", "/"},
  };
  // The chosen path is printed on failure to tell which case broke.
  for (const Case& c : cases) EXPECT_EQ(FolderPath(c.chosen), c.path) << c.chosen;
}

}  // namespace
}  // namespace installer::fltk
