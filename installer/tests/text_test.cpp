/*
 * Checks the plain text functions under the installer: splitting script entries into fields,
 * reading integers, taking paths apart and judging names. Most tests walk a table of inputs and
 * expected results, and print the input when one fails. Paths are handled as text with either
 * separator, so Windows and Linux forms stand side by side in the tables and no folder has to
 * exist.
 */
#include "installer/core/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "installer/core/path_rules.h"

namespace installer {
namespace {

TEST(NextFieldTest, SplitsAnEntryAndReadsMissingFieldsAsEmpty) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;  // four calls in a row
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c", ""}}, {"felohop.exe,$", {"felohop.exe", "$", "", ""}},
      {",,x", {"", "", "x", ""}},     {"a,", {"a", "", "", ""}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    // Positions count from 1. NextField moves this variable on, so each call takes up where the
    // last one stopped, and each line needs a fresh start.
    int position = 1;
    for (const std::string& expected : c.fields) {
      EXPECT_EQ(NextField(c.line, ',', position), expected) << c.line;
    }
  }
}

TEST(NextFieldTest, PositionMovesPastTheDelimiterOrTwoPastTheEnd) {
  int position = 1;
  EXPECT_EQ(NextField("ab,c", ',', position), "ab");
  // The comma is character 3, so the next field starts at 4. The last field ends at 4, the length,
  // and leaves 4 + 2 = 6; further calls return empty text and do not move it.
  EXPECT_EQ(position, 4);
  EXPECT_EQ(NextField("ab,c", ',', position), "c");
  EXPECT_EQ(position, 6);
  EXPECT_EQ(NextField("ab,c", ',', position), "");
  EXPECT_EQ(position, 6);
}

TEST(NextFieldTest, RegistryOpenLineSplitsRootAtBackslashThenKeyAtComma) {
  // The delimiter may change from call to call because only the position is carried over. The key
  // is read up to a comma, so its own backslash stays in it.
  const std::string line = "open,HKEY_LOCAL_MACHINE\\SOFTWARE\\X,extra";
  int position = 1;
  EXPECT_EQ(NextField(line, ',', position), "open");
  EXPECT_EQ(NextField(line, '\\', position), "HKEY_LOCAL_MACHINE");
  EXPECT_EQ(NextField(line, ',', position), "SOFTWARE\\X");
}

TEST(ParseIntTest, DecimalAndThreeHexadecimalPrefixes) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // Hexadecimal covers all 32 bits, so $FFFFFFFF wraps to -1, while $100000000 needs a 33rd bit
  // and is refused. Decimal has to fit the signed range: 2147483648 is one too many. Trailing text
  // or a leading space refuses the whole value.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {"0x1F", 31},
      {"0X1f", 31},
      {"$10", 16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {"12MB", std::nullopt},
      {"0x", std::nullopt},
      {"ten", std::nullopt},
      {"#10", std::nullopt},
      {" 5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

TEST(PathPartsTest, FolderKeepsTheSeparatorOfADriveOrFilesystemTop) {
  struct Case {
    std::string path, dir, name;
  };
  // Both separators count in one path, and the last of either kind parts folder from name. A top
  // keeps its separator, since "C:" alone would not mean the top of the drive.
  const Case cases[] = {
      {"C:\\Games\\Felo\\a.exe", "C:\\Games\\Felo", "a.exe"},
      {"C:\\a.exe", "C:\\", "a.exe"},
      {"/home/u/Games/a", "/home/u/Games", "a"},
      {"/a", "/", "a"},
      {"/home/u/G\\data\\x.bmp", "/home/u/G\\data", "x.bmp"},
      {"plain", "", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
  }
}

TEST(PathPartsTest, DotsResolveAsTextAndNeverClimbAboveTheTop) {
  struct Case {
    std::string path, normalised;
  };
  // A relative path has no top to stop at, so parent parts that nothing cancels are kept: in
  // ../a/../../b the second .. takes away a, which leaves ../../b. A path that cancels out fully
  // becomes ".", while empty text stays empty.
  const Case cases[] = {
      {"C:\\Games\\..\\x", "C:\\x"},
      {"C:\\Games\\..", "C:\\"},
      {"C:\\..\\..\\x", "C:\\x"},
      {"C:\\Games\\.\\\\Felo\\", "C:\\Games\\Felo"},
      {"/home/u/.", "/home/u"},
      {"/home/u/x/..", "/home/u"},
      {"/home/u/ゲーム/..", "/home/u"},
      {"/home/u/G\\data\\..\\a", "/home/u/G/a"},  // the first separator is the one written
      {"/..", "/"},
      {"\\\\srv\\cd", "\\\\srv\\cd"},  // a share's top: its server and share names
      {"\\\\srv\\cd\\..\\..\\x", "\\\\srv\\cd\\x"},
      {"inst/../Documents/x.txt", "Documents/x.txt"},
      {"../a/../../b", "../../b"},
      {"a/..", "."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalisePath(c.path), c.normalised) << c.path;
}

TEST(PathRulesTest, NamesThatStayBelowTheirFolder) {
  struct Case {
    std::string name;
    bool below, plain, parent;
  };
  // The parent column is not the opposite of the below column: ".", "C:x" and empty text have no
  // parent part and are refused all the same. A plain name is a single part, so Games\Felohop is
  // below its folder but not plain.
  const Case cases[] = {
      {"フェロホップ", true, true, false}, {"Games\\Felohop", true, false, false},
      {"UNINST.INI", true, true, false},   {"..\\..\\..", false, false, true},
      {".", false, false, false},          {"a\\.\\b", false, false, false},
      {"a/../b", false, false, true},      {"\\x", false, false, false},
      {"/tmp/x", false, false, false},     {"C:\\x", false, false, false},
      {"C:x", false, false, false},        {"\\\\srv\\share", false, false, false},
      {"", false, false, false},           {"$\\..\\x.cfg", false, false, true},
      {"..x\\y..", true, false, false},  // dots inside a name climb nowhere
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNameBelow(c.name), c.below) << c.name;
    EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
    EXPECT_EQ(HasParentPart(c.name), c.parent) << c.name;
  }
}

TEST(TextTest, CutsAndCountsCharactersNotBytes) {
  EXPECT_EQ(CutChars("フェロホップ", 3), "フェロ");
  EXPECT_EQ(CutChars("abc", 5), "abc");
  EXPECT_EQ(CharCount("C:"), 2u);
  EXPECT_EQ(CharCount("フ"), 1u);
  EXPECT_TRUE(IsValidUtf8("フェロ abc"));
  // 83 can only continue a UTF-8 character, never begin one.
  EXPECT_FALSE(IsValidUtf8("\x83t\x83\x46"));  // code page 932 bytes
  // E3 announces three bytes and only two are there.
  EXPECT_FALSE(IsValidUtf8("\xE3\x83"));       // cut short
}

}  // namespace
}  // namespace installer
