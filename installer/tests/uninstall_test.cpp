// The uninstall run: Start-menu folder, group folder, files, record,
// registry and the order in which folders go.
#include <gtest/gtest.h>

#include <algorithm>

#include "installer/core/messages.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

// Each test starts from the same installed product: two files under dest_, a shortcut in the menu
// folder G/T, and an uninstaller file under data_. SetUp leaves the record unwritten, because its
// lines are what the tests vary; Uninstall writes it and runs the form on it. Tests about a record
// that is gone call MakeForm themselves.
class UninstallTest : public InstallerTest {
 protected:
  void SetUp() override {
    InstallerTest::SetUp();
    dest_ = root_ / "dest";
    record_ = dest_ / "UNINST.INI";
    WriteBytes(dest_ / "game", "g");
    WriteBytes(dest_ / "DATA" / "a.bmp", "a");
    WriteBytes(programs_ / "G" / "T" / "T.desktop", "[Desktop Entry]\n");
    WriteBytes(data_ / "setup-uninstall" / "zeradiz2", "uninstaller");
  }
  // Writes the record with these lines after [SETUP] and runs the uninstaller on it.
  TMessageForm& Uninstall(const std::vector<std::string>& lines, bool unattended = false) {
    std::string text = "[SETUP]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(record_, Cp932(text));
    // Vouching comes after the write, so that the entry is made for the record this run will read.
    if (vouched_) VouchFor("T", record_);
    TMessageForm& form =
        MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(), {record_.string()}, unattended);
    CreateAndRun(form);
    return form;
  }
  // The order matters: game comes first, so dest_ is the folder of the first file and DATA that of
  // the second. The folder test without REMOVE entries depends on it.
  std::vector<std::string> Files() const {
    return {"COPY1=" + (dest_ / "game").string(), "COPY2=" + (dest_ / "DATA" / "a.bmp").string()};
  }
  static std::vector<std::string> Join(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  fs::path dest_;
  fs::path record_;
  bool vouched_ = false;  // the uninstall entry vouches for the record written
};

TEST_F(UninstallTest, RemovesShortcutFilesRecordAndReportsTheEnd) {
  TMessageForm& form = Uninstall(Join({"TITLE=T", "GROUP=G"}, Files()));
  EXPECT_TRUE(form.Finished());
  // T was the only thing in G, so the group goes with it, while the Programs folder above stays.
  EXPECT_FALSE(fs::exists(programs_ / "G"));
  EXPECT_TRUE(fs::exists(programs_));
  EXPECT_FALSE(fs::exists(dest_ / "game"));
  EXPECT_FALSE(fs::exists(record_));
  EXPECT_TRUE(fs::exists(data_ / "setup-uninstall" / "zeradiz2"));  // nothing removes it
  EXPECT_FALSE(ui_.main_visible);
  // The last three UI calls are compared in order: the message comes while the main dialog is
  // still open, and closing it is the final step.
  const std::vector<std::string> tail = {
      "beep", "message アンインストール: アンインストールが終了しました", "close main"};
  EXPECT_EQ(std::vector<std::string>(ui_.record.end() - 3, ui_.record.end()), tail);
}

TEST_F(UninstallTest, UnattendedUninstallShowsNoCompletionMessage) {
  TMessageForm& form = Uninstall(Join({"TITLE=T", "GROUP=G"}, Files()), /*unattended=*/true);
  EXPECT_TRUE(form.Finished());
  // Messages() also lists error boxes, so an empty list means that no failure was reported either.
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(UninstallTest, FoldersGoInTheirOrderOnlyWhenEmptyByThen) {
  // In the first case DATA goes first, which leaves dest_ empty for its own turn. In the second
  // dest_ is tried while DATA is still inside, so it stays although DATA goes afterwards. As the
  // record lies in dest_, the first case also shows that the record is deleted before the folders
  // are tried.
  const struct {
    std::vector<std::string> removes;
    bool data_gone, dest_gone;
  } cases[] = {
      {{"REMOVE1=" + (dest_ / "DATA").string(), "REMOVE2=" + dest_.string()}, true, true},
      {{"REMOVE1=" + dest_.string(), "REMOVE2=" + (dest_ / "DATA").string()}, true, false},
      // Without REMOVE entries the folders of the files are tried in the order
      // of their first file: the destination before DATA, so it stays.
      {{}, true, false},
  };
  for (const auto& c : cases) {
    // The case before may have left dest_ standing or removed it, so the tree is built anew.
    fs::remove_all(dest_);
    WriteBytes(dest_ / "game", "g");
    WriteBytes(dest_ / "DATA" / "a.bmp", "a");
    WriteBytes(programs_ / "G" / "T" / "T.desktop", "x");
    ui_ = ScriptedUi{};
    Uninstall(Join(Join({"TITLE=T", "GROUP=G"}, Files()), c.removes));
    EXPECT_EQ(!fs::exists(dest_ / "DATA"), c.data_gone);
    EXPECT_EQ(!fs::exists(dest_), c.dest_gone);
  }
}

// The extra file is in no COPY entry, so dest_ is not empty when REMOVE2 is reached. Being listed
// for removal does not take a folder's contents with it.
TEST_F(UninstallTest, FolderThatStillHoldsAFileStays) {
  WriteBytes(dest_ / "felohop.INI", "written by the game");
  Uninstall(Join(Join({"TITLE=T", "GROUP=G"}, Files()),
                 {"REMOVE1=" + (dest_ / "DATA").string(), "REMOVE2=" + dest_.string()}));
  EXPECT_FALSE(fs::exists(dest_ / "DATA"));
  EXPECT_TRUE(fs::exists(dest_ / "felohop.INI"));
}

TEST_F(UninstallTest, GroupFolderStaysWhileItHoldsAnotherProduct) {
  // An empty subfolder of another product counts as much as a file: either keeps G, while T is
  // removed in both cases.
  const struct {
    std::string other;
    bool is_folder;
  } cases[] = {{"Other", true}, {"Other.desktop", false}};
  for (const auto& c : cases) {
    // Without this, the Other folder of the first case would still hold G in the second, and the
    // lone file would prove nothing.
    fs::remove_all(programs_);
    WriteBytes(programs_ / "G" / "T" / "T.desktop", "x");
    if (c.is_folder) {
      fs::create_directories(programs_ / "G" / c.other);
    } else {
      WriteBytes(programs_ / "G" / c.other, "x");
    }
    ui_ = ScriptedUi{};
    Uninstall(Join({"TITLE=T", "GROUP=G"}, Files()));
    EXPECT_FALSE(fs::exists(programs_ / "G" / "T"));
    EXPECT_TRUE(fs::exists(programs_ / "G" / c.other));
  }
}

TEST_F(UninstallTest, MenuFolderAlreadyGoneIsDoneAndTheRestIsRemoved) {
  // The user deleted the product's menu folder, its group or the whole
  // Programs folder, or an earlier run stopped right after removing them.
  const fs::path gone[] = {programs_ / "G" / "T", programs_ / "G", programs_};
  // The menu is not rebuilt between passes. Each pass deletes a folder one level further out, and
  // remove_all accepts one that is already gone.
  for (const fs::path& folder : gone) {
    WriteBytes(dest_ / "game", "g");
    WriteBytes(dest_ / "DATA" / "a.bmp", "a");
    fs::remove_all(folder);
    ui_ = ScriptedUi{};
    TMessageForm& form = Uninstall(Join({"TITLE=T", "GROUP=G"}, Files()));
    EXPECT_TRUE(form.Finished()) << folder;
    EXPECT_FALSE(fs::exists(dest_ / "game")) << folder;
    EXPECT_FALSE(fs::exists(record_)) << folder;
    // The completion message is the only one, so a missing menu folder is not reported as an
    // error.
    EXPECT_EQ(
        ui_.Messages(),
        (std::vector<std::string>{"message アンインストール: アンインストールが終了しました"}))
        << folder;
  }
}

TEST_F(UninstallTest, RegistryEntryWithoutAKeyNeverReachesTheSystem) {
  // Each would name a whole root; the system's own refusal is not relied on.
  const std::string entries[] = {"REG1=HKEY_LOCAL_MACHINE", "REG1=HKEY_CURRENT_USER\\",
                                 "REG1=HKEY_CURRENT_USER\\\\\\,note", "REG1=\\"};
  vouched_ = true;  // a record whose keys are deleted at all
  for (const std::string& entry : entries) {
    WriteBytes(dest_ / "game", "g");
    WriteBytes(programs_ / "G" / "T" / "T.desktop", "x");
    ui_ = ScriptedUi{};
    Uninstall(Join({"TITLE=T", "GROUP=G", entry}, Files()));
    // Without a deleted key the loop below would pass without checking anything.
    ASSERT_FALSE(system_->deleted_keys.empty()) << entry;  // the uninstall entry
    for (const std::string& key : system_->deleted_keys) {
      // A key that is empty or made of backslashes alone names the root itself and gives npos; a
      // key such as SOFTWARE\Felo gives 0.
      EXPECT_NE(key.find_first_not_of('\\'), std::string::npos) << entry;
    }
    // The unusable entry is passed over and does not stop the rest of the uninstall.
    EXPECT_FALSE(fs::exists(dest_ / "game")) << entry;
  }
}

TEST_F(UninstallTest, RecordWithoutTitleOrGroupOrMissingDeletesNothingInTheMenu) {
  // With an empty title the product's menu folder would be G itself, where keep.desktop lies;
  // top.desktop stands one level higher, directly in Programs.
  WriteBytes(programs_ / "G" / "keep.desktop", "x");
  WriteBytes(programs_ / "top.desktop", "x");
  const std::vector<std::vector<std::string>> records = {
      Join({"GROUP=G"}, Files()), Join({"TITLE=T"}, Files()), Join({"TITLE=", "GROUP=G"}, Files())};
  // Nothing is rebuilt between the runs, so the checks at the end cover these three records and
  // the missing one together.
  for (const auto& lines : records) {
    ui_ = ScriptedUi{};
    TMessageForm& form = Uninstall(lines);
    EXPECT_FALSE(form.Finished());
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"box error: " + std::string(messages::kRecordUnusable) +
                                        record_.string()}));
    EXPECT_TRUE(ui_.main_closed);
  }
  // A record that is not there at all.
  ui_ = ScriptedUi{};
  // The folder of this path, root_, still holds dest, so the run cannot pass for one that had only
  // an empty folder left to remove.
  TMessageForm& form = MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(),
                                {(root_ / "nothing.ini").string()});
  CreateAndRun(form);
  EXPECT_FALSE(form.Finished());
  EXPECT_EQ(ui_.Messages().size(), 1u);
  EXPECT_TRUE(fs::exists(programs_ / "G" / "keep.desktop"));
  EXPECT_TRUE(fs::exists(programs_ / "top.desktop"));
  EXPECT_TRUE(fs::exists(programs_ / "G" / "T" / "T.desktop"));
  EXPECT_TRUE(fs::exists(dest_ / "game"));
}

TEST_F(UninstallTest, RecordGoneWithOnlyItsFolderLeftEmptyIsFinishedWhenRunAgain) {
  // An uninstall stopped between deleting its record and removing the
  // record's folder: run again, it removes the folder when nothing is in it.
  const struct {
    // Only an existing, empty folder counts as finished. A file inside it, or no folder at all,
    // leaves the run unfinished.
    bool folder, file, finished;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    fs::remove_all(dest_);
    if (c.folder) fs::create_directories(dest_);
    if (c.file) WriteBytes(dest_ / "notes.txt", "mine");
    ui_ = ScriptedUi{};
    // The form is made directly, since Uninstall would write the record again.
    TMessageForm& form =
        MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(), {record_.string()}, true);
    CreateAndRun(form);
    EXPECT_EQ(form.Finished(), c.finished) << c.folder << c.file;
    EXPECT_EQ(fs::exists(dest_), c.file) << c.folder << c.file;
    if (c.file) {
      EXPECT_EQ(ReadBytes(dest_ / "notes.txt"), "mine");
    }
  }
}

TEST_F(UninstallTest, RegistryKeysGoWithEverythingBelowThem) {
  linux_layer::RegistryStore registry((config_ / "setup-registry").string());
  ASSERT_TRUE(registry.CreateKey(RegRoot::kLocalMachine, "SOFTWARE\\Felo\\Sub"));
  ASSERT_TRUE(registry.CreateKey(RegRoot::kLocalMachine, "SOFTWARE\\Other"));
  ASSERT_TRUE(registry.CreateKey(RegRoot::kCurrentUser, "Felo"));
  // The keys have to be stored before the run that is to find them.
  ASSERT_TRUE(registry.Flush());
  vouched_ = true;
  // REG1 must take Sub along with Felo. REG2 names HKEY_CLASSES_ROOT, yet the key it has to remove
  // was created under the current user, and its ",note" is not part of the key. REG3 repeats REG1,
  // whose key is gone by then.
  TMessageForm& form =
      Uninstall(Join({"TITLE=T", "GROUP=G"}, {"REG1=HKEY_LOCAL_MACHINE\\SOFTWARE\\Felo",
                                              "REG2=HKEY_CLASSES_ROOT\\Felo,note",
                                              "REG3=HKEY_LOCAL_MACHINE\\SOFTWARE\\Felo"}));
  EXPECT_TRUE(form.Finished());  // the second deletion of a key fails silently
  std::vector<std::string> machine;
  for (const auto& k : registry.Keys(RegRoot::kLocalMachine)) machine.push_back(k.path);
  std::sort(machine.begin(), machine.end());
  // Parents and neighbours of a deleted key stay. The Microsoft branch was not created above: it
  // is left from the product's uninstall entry, whose own key is gone from below Uninstall.
  EXPECT_EQ(machine,
            (std::vector<std::string>{
                "SOFTWARE", "SOFTWARE\\Microsoft", "SOFTWARE\\Microsoft\\Windows",
                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion",
                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "SOFTWARE\\Other"}));
  EXPECT_TRUE(registry.Keys(RegRoot::kCurrentUser).empty());
}

}  // namespace
}  // namespace installer::testing
