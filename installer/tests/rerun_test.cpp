// Runs that meet what an earlier run left: the same product installed twice,
// a product installed again over itself, a menu folder that cannot be
// written. Whatever the order, a product can always be installed again and
// removed.
#include <gtest/gtest.h>

#include <algorithm>

#include "installer/core/messages.h"
#include "installer/core/profile.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

class RerunTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    WriteBytes(disc_ / "game", "GAME");
    WriteBytes(disc_ / "data" / "a.bmp", "A");
    WriteBytes(disc_ / "data" / "b.bmp", "B");
  }
  // Installs unattended into `dest` with these script lines after [SETUP].
  TMessageForm& Install(const fs::path& dest, std::vector<std::string> lines) {
    lines.insert(lines.begin(), "[SETUP]");
    WriteScript(lines);
    ui_ = ScriptedUi{};
    ui_.actions = {ScriptedUi::TypeFolder(dest.string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm("setup", {}, /*unattended=*/true);
    CreateAndRun(form);
    return form;
  }
  TMessageForm& Uninstall(const fs::path& record) {
    ui_ = ScriptedUi{};
    TMessageForm& form = MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(),
                                  {record.string()}, /*unattended=*/true);
    CreateAndRun(form);
    return form;
  }
  static std::vector<std::string> Product() {
    return {"TITLE=T",
            "GROUP=G",
            "UNINSTALL=UNINST.INI",
            "COPY1=game,$",
            "COPY2=data\\*.*,$\\DATA",
            "START1=game,T",
            "REMOVE1=$\\DATA",
            "REMOVE2=$"};
  }
  // The files the record lists, in order.
  std::vector<std::string> Recorded(const fs::path& dest) const {
    const Profile record = Profile::Parse(FromCp932(ReadBytes(dest / "UNINST.INI")));
    std::vector<std::string> files;
    for (int n = 1;; ++n) {
      const auto file = record.Read("SETUP", "COPY" + std::to_string(n));
      if (!file) return files;
      files.push_back(*file);
    }
  }
};

TEST_F(RerunTest, SameProductInTwoFoldersIsRemovedFromBoth) {
  const fs::path first = root_ / "first", second = root_ / "second";
  ASSERT_TRUE(Install(first, Product()).Finished());
  ASSERT_TRUE(Install(second, Product()).Finished());
  // The first uninstall takes the product's one menu entry and uninstall
  // entry; the second finds them gone, which is what it wanted.
  EXPECT_TRUE(Uninstall(first / "UNINST.INI").Finished());
  EXPECT_TRUE(Uninstall(second / "UNINST.INI").Finished()) << ::testing::PrintToString(ui_.record);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
  EXPECT_FALSE(fs::exists(programs_ / "G"));
}

TEST_F(RerunTest, MenuFolderThatCannotBeMadeFailsTheInstall) {
  WriteBytes(programs_ / "G", "a file where the group folder should be");
  const fs::path dest = root_ / "dest";
  TMessageForm& form = Install(dest, Product());
  EXPECT_FALSE(form.Finished());
  ASSERT_FALSE(ui_.Messages().empty());
  EXPECT_EQ(
      ui_.Messages().front().rfind("box error: " + std::string(messages::kCannotMakeShortcut), 0),
      0u)
      << ui_.Messages().front();
  // Once the menu can be written, the same install finishes and can be removed.
  fs::remove(programs_ / "G");
  ASSERT_TRUE(Install(dest, Product()).Finished());
  EXPECT_TRUE(fs::exists(programs_ / "G" / "T" / "T.desktop"));
  EXPECT_TRUE(Uninstall(dest / "UNINST.INI").Finished());
  EXPECT_FALSE(fs::exists(dest));
}

TEST_F(RerunTest, InstallAgainKeepsTheFilesOfTheFirstInstallInTheRecord) {
  const fs::path dest = root_ / "dest";
  ASSERT_TRUE(Install(dest, Product()).Finished());
  // A second disc that no longer has the game itself.
  std::vector<std::string> smaller = Product();
  smaller.erase(std::find(smaller.begin(), smaller.end(), "COPY1=game,$"));
  std::replace(smaller.begin(), smaller.end(), std::string("COPY2=data\\*.*,$\\DATA"),
               std::string("COPY1=data\\*.*,$\\DATA"));
  smaller.erase(std::find(smaller.begin(), smaller.end(), "START1=game,T"));
  ASSERT_TRUE(Install(dest, smaller).Finished());
  std::vector<std::string> recorded = Recorded(dest);
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(recorded, (std::vector<std::string>{(dest / "DATA" / "a.bmp").string(),
                                                (dest / "DATA" / "b.bmp").string(),
                                                (dest / "game").string()}));
  EXPECT_TRUE(Uninstall(dest / "UNINST.INI").Finished());
  EXPECT_FALSE(fs::exists(dest));
}

}  // namespace
}  // namespace installer::testing
