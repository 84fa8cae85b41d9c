/*
 * Checks the INI text that Profile::Parse reads, through ReadString, ReadInteger and ReadBool, and
 * the changes that Write makes to it. Each test builds its own Profile in memory, so no file is
 * touched and the tests share no state. The two write tests compare the whole of Text(), so line
 * order, blank lines and CRLF endings count as much as the values.
 */
#include "installer/core/profile.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(ProfileTest, SectionsAndKeysMatchWithoutRegardToCaseAndFirstKeyWins) {
  // [other] comes first, so a reader that ignored section names would return "wrong". The spaces
  // round Felo Hop and the quotes round the folder are not part of the values.
  const Profile p = Profile::Parse(
      "[other]\r\nTITLE=wrong\r\n[setup]\r\ntitle = Felo Hop \r\nTITLE=second\r\n"
      "DIR=\"C:\\Games\"\r\n");
  EXPECT_EQ(p.ReadString("SETUP", "TITLE", "?"), "Felo Hop");
  EXPECT_EQ(p.ReadString("SETUP", "DIR", "?"), "C:\\Games");
  EXPECT_EQ(p.ReadString("SETUP", "GROUP", "default"), "default");
  EXPECT_EQ(p.ReadString("OTHER", "TITLE", "?"), "wrong");
}

TEST(ProfileTest, ValueIsCutTo1023Characters) {
  const std::string long_value(1500, 'x');
  const Profile p = Profile::Parse("[SETUP]\nK=" + long_value + "\nJ=" + std::string(1023, 'y'));
  EXPECT_EQ(p.ReadString("SETUP", "K", "").size(), 1023u);
  EXPECT_EQ(p.ReadString("SETUP", "J", "").size(), 1023u);
  // Characters, not bytes, are counted.
  std::string kana;
  // Three UTF-8 bytes each: 3300 bytes in all, of which 1023 * 3 = 3069 must remain.
  for (int i = 0; i < 1100; ++i) kana += "フ";
  EXPECT_EQ(Profile::Parse("[SETUP]\nK=" + kana).ReadString("SETUP", "K", ""),
            kana.substr(0, 1023 * 3));
}

TEST(ProfileTest, IntegersInDecimalOrHexadecimalAndDefaultsForAnythingElse) {
  const Profile p = Profile::Parse("[SETUP]\nA=50\nB=0x20\nC=$20\nD=fifty\nE=\nF=-1\nN1=0\nN2=2\n");
  EXPECT_EQ(p.ReadInteger("SETUP", "A", 9), 50);
  EXPECT_EQ(p.ReadInteger("SETUP", "B", 9), 32);
  EXPECT_EQ(p.ReadInteger("SETUP", "C", 9), 32);
  EXPECT_EQ(p.ReadInteger("SETUP", "D", 9), 9);
  EXPECT_EQ(p.ReadInteger("SETUP", "E", 9), 9);
  EXPECT_EQ(p.ReadInteger("SETUP", "F", 9), -1);
  EXPECT_EQ(p.ReadInteger("SETUP", "MISSING", 9), 9);
  EXPECT_FALSE(p.ReadBool("SETUP", "N1", true));
  // 2 and -1 both read as true, so a comparison with 1 would not do.
  EXPECT_TRUE(p.ReadBool("SETUP", "N2", false));
  EXPECT_TRUE(p.ReadBool("SETUP", "F", false));
}

TEST(ProfileTest, WriteReplacesInPlaceAndKeepsEverythingElse) {
  Profile p =
      Profile::Parse("; note\r\n[SETUP]\r\nTITLE=old\r\nEXTRA=kept\r\n\r\n[OTHER]\r\nX=1\r\n");
  p.Write("SETUP", "title", "new");
  // A new key goes after the section's last key, before the blank line that parts it from [OTHER].
  p.Write("SETUP", "GROUP", "g");
  p.Write("NEW", "K", "v");
  EXPECT_EQ(p.Text(),
            "; note\r\n[SETUP]\r\nTITLE=new\r\nEXTRA=kept\r\nGROUP=g\r\n\r\n[OTHER]\r\nX=1\r\n"
            "\r\n[NEW]\r\nK=v\r\n");
  EXPECT_EQ(Profile::Parse(p.Text()).ReadString("SETUP", "GROUP", ""), "g");
}

TEST(ProfileTest, WritingIntoAnEmptyProfileMakesTheSection) {
  Profile p;
  p.Write("SETUP", "TITLE", "t");
  p.Write("SETUP", "COPY1", "a");
  EXPECT_EQ(p.Text(), "[SETUP]\r\nTITLE=t\r\nCOPY1=a\r\n");
}

}  // namespace
}  // namespace installer
