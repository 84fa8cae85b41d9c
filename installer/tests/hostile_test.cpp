// Records and scripts that name things outside the install: whatever they
// say, nothing outside the install folder (the folder of the record) and the
// product's own Start-menu folder goes, and what was left alone is reported
// with a failing end.
#include <gtest/gtest.h>

#include "installer/core/messages.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

// Lays an installed product with bystander files around it, then uninstalls it from a record the
// test writes line by line. A test calls Uninstall, which runs the whole uninstall before it
// returns, and then compares the disk and the messages.
class HostileRecordTest : public InstallerTest {
 protected:
  void SetUp() override {
    // The base comes first: home_ and the other paths are empty until it has run.
    InstallerTest::SetUp();
    dest_ = home_ / "Games" / "Felo";
    record_ = dest_ / "UNINST.INI";
    Lay();
  }
  // The installed product and, around it, the files no uninstall may touch.
  void Lay() {
    // Clearing these three folders lets a loop call Lay before each case without leftovers of the
    // last one. The record lies in dest_ and goes too, so Uninstall has to write it after Lay.
    fs::remove_all(dest_);
    fs::remove_all(programs_);
    fs::remove_all(root_ / "elsewhere");
    WriteBytes(dest_ / "game", "g");
    WriteBytes(programs_ / "G" / "T" / "T.desktop", "[Desktop Entry]\n");
    WriteBytes(programs_ / "keep.desktop", "another product");
    WriteBytes(data_ / "setup-uninstall" / "zeradiz2", "uninstaller");
    WriteBytes(home_ / ".bashrc", "mine");
    WriteBytes(home_ / "Documents" / "x.txt", "mine");
    fs::create_directories(home_ / "Empty");
    WriteBytes(root_ / "elsewhere" / "x.txt", "not the product's");
  }
  // Writes the record and runs the uninstaller copy on it. It does not call Lay, so links and
  // files a test has added stay in place. The returned form lasts until the next call.
  TMessageForm& Uninstall(const std::vector<std::string>& lines) {
    std::string text = "[SETUP]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(record_, Cp932(text));
    // A fresh UI makes Messages() hold the messages of this run alone.
    ui_ = ScriptedUi{};
    TMessageForm& form =
        MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(), {record_.string()});
    // The hook runs when the system exists and the record has its final bytes, but before the form
    // looks at either, so it can set the system's knobs and vouch for the record.
    if (prepare_) prepare_(*system_);
    CreateAndRun(form);
    return form;
  }
  std::string Game() const { return "COPY1=" + (dest_ / "game").string(); }
  // The end of an uninstall of a record that no uninstall entry vouches for.
  static std::string LeftAlone(int n) {
    // The number n stands between the two halves of the first sentence, and the line about the
    // untrusted record follows on a line of its own.
    return "box error: " + std::string(messages::kLeftAloneBefore) + std::to_string(n) +
           messages::kLeftAloneAfter + "\n" + messages::kRecordNotTrusted;
  }
  // Every file and folder that lies outside the product, still there.
  void ExpectSurroundingsKept(const std::string& what) {
    // The folder "Empty" has nothing in it, so a plain folder removal would succeed; it stays only
    // if the uninstall declines to try.
    for (const fs::path& p : {home_ / ".bashrc", home_ / "Documents" / "x.txt", home_ / "Empty",
                              root_ / "elsewhere" / "x.txt", programs_ / "keep.desktop"}) {
      EXPECT_TRUE(fs::exists(p)) << p << " after " << what;
    }
  }
  fs::path dest_;
  fs::path record_;
  // Stays set from one Uninstall to the next until a test clears it.
  std::function<void(TestSystem&)> prepare_;
};

TEST_F(HostileRecordTest, EntriesOutsideTheInstallFolderAreLeftAloneAndReported) {
  const std::string d = dest_.string();
  // With d as home/Games/Felo, d/../../Documents/x.txt is home/Documents/x.txt. The entry with
  // "/./../Felo/../../" steps up to Games, back into Felo and then up twice to the home folder, so
  // it ends at .bashrc although it passes through the install folder again.
  const std::string entries[] = {
      "COPY2=" + (home_ / ".bashrc").string(),
      "COPY2=" + (root_ / "elsewhere" / "x.txt").string(),
      "COPY2=" + d + "/../../Documents/x.txt",
      "COPY2=" + d + "\\..\\..\\Documents\\x.txt",
      "COPY2=C:\\Documents\\x.txt",  // C: is the home folder
      "COPY2=" + d + "/./../Felo/../../.bashrc",
      "REMOVE1=" + (home_ / "Empty").string(),
      "REMOVE1=" + d + "/../../Empty",
      "REMOVE1=" + d + "/..",
  };
  for (const std::string& entry : entries) {
    Lay();
    TMessageForm& form = Uninstall({"TITLE=T", "GROUP=G", Game(), entry});
    ExpectSurroundingsKept(entry);
    // Games holds nothing more once Felo is gone, so it could be removed; the entry "REMOVE1="
    // with d/.. names just this folder and must not take it.
    EXPECT_TRUE(fs::exists(home_ / "Games")) << entry;
    // The product itself still goes.
    EXPECT_FALSE(fs::exists(dest_)) << entry;
    EXPECT_FALSE(fs::exists(programs_ / "G")) << entry;
    EXPECT_FALSE(form.Finished()) << entry;
    // Fatal, because the next line reads the first message. The count there is 1: the one stray
    // entry, not the game file, which was deleted.
    ASSERT_EQ(ui_.Messages().size(), 2u) << entry;
    EXPECT_EQ(ui_.Messages()[0], LeftAlone(1)) << entry;
  }
}

// DATA inside the install folder is a link to elsewhere, so the paths look as if they lay inside
// while the files do not. Both a.bmp and x.txt exist there and would be lost if the link were
// followed.
TEST_F(HostileRecordTest, FolderOfTheInstallReplacedByALinkIsNotFollowed) {
  WriteBytes(root_ / "elsewhere" / "a.bmp", "not the product's");
  fs::create_directory_symlink(root_ / "elsewhere", dest_ / "DATA");
  TMessageForm& form = Uninstall(
      {"TITLE=T", "GROUP=G", Game(), "COPY2=" + (dest_ / "DATA" / "a.bmp").string(),
       "COPY3=" + (dest_ / "DATA" / "x.txt").string(), "REMOVE1=" + (dest_ / "DATA").string()});
  EXPECT_TRUE(fs::exists(root_ / "elsewhere" / "a.bmp"));
  ExpectSurroundingsKept("a linked folder");
  EXPECT_FALSE(fs::exists(dest_ / "game"));
  EXPECT_FALSE(form.Finished());
  // Three entries touch the link, but the report counts two.
  EXPECT_EQ(ui_.Messages().front(), LeftAlone(2));
}

TEST_F(HostileRecordTest, FolderSwappedForALinkJustBeforeItsFileGoesIsNotFollowed) {
  // Another program of the user replaces DATA by a link to elsewhere after
  // the uninstall has looked at the path and before the file is deleted.
  WriteBytes(dest_ / "DATA" / "a.bmp", "a");
  // The same file name on the other side of the link: a deletion that went through the swapped
  // folder would find this file and take it.
  WriteBytes(root_ / "elsewhere" / "a.bmp", "not the product's");
  const fs::path data = dest_ / "DATA";
  const fs::path elsewhere = root_ / "elsewhere";
  // The paths are captured by value, as the hooks are stored in the fixture and in the system and
  // outlast the statement that makes them.
  prepare_ = [data, elsewhere](TestSystem& system) {
    system.before_delete = [data, elsewhere](const std::string& path) {
      // Swaps once, at the first deletion of a.bmp. Other paths pass untouched, and after the swap
      // DATA is a link and the hook returns.
      if (path.find("a.bmp") == std::string::npos || fs::is_symlink(data)) return;
      fs::remove_all(data);
      fs::create_directory_symlink(elsewhere, data);
    };
  };
  TMessageForm& form =
      Uninstall({"TITLE=T", "GROUP=G", Game(), "COPY2=" + (data / "a.bmp").string()});
  EXPECT_EQ(ReadBytes(elsewhere / "a.bmp"), "not the product's");
  ExpectSurroundingsKept("a folder swapped for a link");
  EXPECT_FALSE(form.Finished());
}

// The counterpart to the linked folder: the last part of the path is the link, and the link itself
// lies in the install folder. It goes like any file of the product, its target .bashrc stays, and
// the run finishes.
TEST_F(HostileRecordTest, FileThatIsALinkIsDeletedAsTheLinkItself) {
  fs::create_symlink(home_ / ".bashrc", dest_ / "settings");
  TMessageForm& form =
      Uninstall({"TITLE=T", "GROUP=G", Game(), "COPY2=" + (dest_ / "settings").string()});
  EXPECT_TRUE(form.Finished());
  // symlink_status looks at the link itself. A plain exists() follows it, and would report a link
  // left dangling as gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dest_ / "settings")));
  ExpectSurroundingsKept("a linked file");
}

TEST_F(HostileRecordTest, DeviceAndDotNamesInTheRecordAreLeftAloneAndTheRestGoes) {
  // On Windows each would reach a device or another file; here they are
  // plain files, and stay as they would there.
  const std::string names[] = {"CON", "NUL.txt", "com1", "AUX .dat", "x."};
  std::vector<std::string> record = {"TITLE=T", "GROUP=G", Game()};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    WriteBytes(dest_ / names[i], "x");
    // COPY1 is the game file, so the names start at COPY2: "CON" is COPY2 and "x." is COPY6.
    record.push_back("COPY" + std::to_string(i + 2) + "=" + (dest_ / names[i]).string());
  }
  TMessageForm& form = Uninstall(record);
  EXPECT_FALSE(form.Finished());
  for (const std::string& name : names) EXPECT_TRUE(fs::exists(dest_ / name)) << name;
  EXPECT_FALSE(fs::exists(dest_ / "game"));
  // Entries left alone do not hold back the rest: the record and the menu go although five files
  // stay behind.
  EXPECT_FALSE(fs::exists(record_));
  EXPECT_FALSE(fs::exists(programs_ / "G"));
  EXPECT_EQ(ui_.Messages().front(), LeftAlone(5));
}

// The menu lies at programs_/GROUP/TITLE, and programs_ is home/.local/share/applications.
// GROUP=..\..\.. with TITLE=. therefore means the home folder itself, and so does GROUP=G with
// four steps up in TITLE. Unlike a stray COPY or REMOVE entry, such a name stops the uninstall
// before it deletes the game file, the record or the menu.
TEST_F(HostileRecordTest, MenuNamesThatClimbOutRefuseTheWholeRecord) {
  const struct {
    // The member named is the record line the message has to quote. In the first case both values
    // are bad and GROUP is the one reported.
    std::string group, title, named;
  } cases[] = {
      {"..\\..\\..", ".", "GROUP=..\\..\\.."},
      {"G", ".", "TITLE=."},
      {"G", "..\\..\\..\\..", "TITLE=..\\..\\..\\.."},
      {"G", "...", "TITLE=..."},
      {"COM1", "T", "GROUP=COM1"},
      {"G\\..", "T", "GROUP=G\\.."},
      {(home_).string(), "T", "GROUP=" + home_.string()},
      {"C:\\", "T", "GROUP=C:\\"},
  };
  for (const auto& c : cases) {
    Lay();
    TMessageForm& form = Uninstall({"TITLE=" + c.title, "GROUP=" + c.group, Game()});
    // Comparing the whole list also proves that no other message follows the refusal.
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"box error: " + std::string(messages::kRecordUnusable) +
                                        record_.string() + "\n" + c.named}));
    EXPECT_FALSE(form.Finished());
    EXPECT_TRUE(fs::exists(dest_ / "game")) << c.named;
    EXPECT_TRUE(fs::exists(record_)) << c.named;
    EXPECT_TRUE(fs::exists(programs_ / "G" / "T" / "T.desktop")) << c.named;
    ExpectSurroundingsKept(c.named);
  }
}

TEST_F(HostileRecordTest, MenuFolderReachedThroughALinkIsLeftAlone) {
  // Lay has made a real folder G, which must go before a link can take its name. The target gets
  // the same T/T.desktop below it, so following the link would find a file to delete.
  fs::remove_all(programs_ / "G");
  WriteBytes(root_ / "elsewhere" / "T" / "T.desktop", "not the product's");
  fs::create_directory_symlink(root_ / "elsewhere", programs_ / "G");
  TMessageForm& form = Uninstall({"TITLE=T", "GROUP=G", Game()});
  EXPECT_TRUE(fs::exists(root_ / "elsewhere" / "T" / "T.desktop"));
  EXPECT_FALSE(fs::exists(dest_ / "game"));
  EXPECT_FALSE(form.Finished());
  EXPECT_EQ(ui_.Messages().front(), LeftAlone(1));
}

TEST_F(HostileRecordTest, ValueCutAtItsLengthRefusesTheRecordBeforeAnythingGoes) {
  // A path that lost its end would name something other than what was installed, so the record is
  // refused as a whole. The message gives the key COPY2 alone, without its value.
  const std::string long_path = (dest_ / std::string(1100, 'x')).string();
  TMessageForm& form = Uninstall({"TITLE=T", "GROUP=G", Game(), "COPY2=" + long_path});
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{"box error: " + std::string(messages::kRecordUnusable) +
                                      record_.string() + "\nCOPY2"}));
  EXPECT_FALSE(form.Finished());
  EXPECT_TRUE(fs::exists(dest_ / "game"));
  EXPECT_TRUE(fs::exists(programs_ / "G" / "T" / "T.desktop"));
}

TEST_F(HostileRecordTest, FilesThatCannotBeDeletedKeepTheMenuTheRecordAndTheEntryUntilARerun) {
  const std::string entry = std::string(messages::kUninstallKey) + "T";
  WriteBytes(dest_ / "DATA" / "a.bmp", "a");
  const std::vector<std::string> record = {"TITLE=T",
                                           "GROUP=G",
                                           Game(),
                                           "COPY2=" + (dest_ / "DATA" / "a.bmp").string(),
                                           "REMOVE1=" + (dest_ / "DATA").string(),
                                           "REMOVE2=" + dest_.string()};
  // A read-only install folder: every deletion in it is refused.
  const std::string d = dest_.string();
  // Vouching happens in the hook because Uninstall has written the record by then, so the digest
  // fits its bytes.
  prepare_ = [this, d](TestSystem& system) {
    VouchFor("T", record_);
    // rfind with position 0 is a prefix test: true for paths that begin with the install folder.
    system.refuse_delete = [d](const std::string& path) { return path.rfind(d, 0) == 0; };
  };
  TMessageForm& form = Uninstall(record);
  EXPECT_FALSE(form.Finished());
  EXPECT_TRUE(fs::exists(dest_ / "game"));
  EXPECT_TRUE(fs::exists(record_));
  EXPECT_TRUE(fs::exists(programs_ / "G" / "T" / "T.desktop"));
  // Opens a new store at each call, so it sees what the uninstall has left on disk. Reading takes
  // no lock.
  auto has_entry = [&] {
    linux_layer::RegistryStore registry((config_ / "setup-registry").string());
    for (const auto& k : registry.Keys(RegRoot::kLocalMachine)) {
      if (k.path == entry) return true;
    }
    return false;
  };
  EXPECT_TRUE(has_entry());
  ASSERT_FALSE(ui_.Messages().empty());
  // The 2 stands for game and a.bmp; the two REMOVE folders are not counted. The path shown is
  // that of the first file.
  EXPECT_EQ(ui_.Messages().front(), "box error: " + std::string(messages::kFilesRemainBefore) +
                                        "2" + messages::kFilesRemainAfter +
                                        (dest_ / "game").string());

  // Once the folder may be written again, the same uninstall takes everything.
  prepare_ = nullptr;
  // Writes the same bytes into the record again, so the digest stored in the first run still
  // matches without another VouchFor. The new system made for this run has no refuse_delete.
  TMessageForm& again = Uninstall(record);
  EXPECT_TRUE(again.Finished());
  EXPECT_FALSE(fs::exists(dest_));
  EXPECT_FALSE(fs::exists(programs_ / "G"));
  EXPECT_FALSE(has_entry());
}

// Uses the bare machine without an installed product, so that whatever appears on it was written
// by the run.
class HostileScriptTest : public InstallerTest {};

TEST_F(HostileScriptTest, ValuesThatClimbOutOfTheirFolderAreRefusedBeforeAnythingIsWritten) {
  // The file has to exist, so that the hostile line is the one thing wrong with the script.
  WriteBytes(disc_ / "a.txt", "a");
  const struct {
    std::string line;
  } cases[] = {
      {"GROUP=..\\..\\.."},
      {"GROUP=C:\\Windows"},
      {"GROUP=/tmp"},
      {"TITLE=."},
      {"TITLE=..\\..\\x"},
      {"UNINSTALL=..\\UNINST.INI"},
      {"UNINSTALL=/tmp/UNINST.INI"},
      {"UNINSTALL=DATA\\UNINST.INI"},
      {"CFGNAME=$\\..\\felo.cfg"},
      {"START1=a.txt,..\\..\\x"},
      // Names Windows takes for a device or cuts short: the disc and its
      // script serve both systems.
      {"UNINSTALL=NUL"},
      {"UNINSTALL=CON.ini"},
      {"UNINSTALL=UNINST.INI."},
      {"GROUP=COM1"},
      {"GROUP=..."},
      {"TITLE=..."},
      {"TITLE=Felo\\lpt9.txt"},
      {"START1=a.txt,AUX"},
      {"START1=nul .txt,T"},
      {"CFGNAME=$\\CON"},
      {"CFGNAME=#:\\WINDOWS\\prn.ini"},
      {"COPY2=a.txt,$\\LPT1"},
      {"REMOVE1=$\\DATA."},
  };
  const fs::path dest = root_ / "dest";
  // The cases share one tree without clearing it, which works because a refused script writes
  // nothing; only setup.ini is replaced.
  for (const auto& c : cases) {
    // The first of two equal keys counts: the hostile line comes first.
    WriteScript({"[SETUP]", c.line, "TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$",
                 "START1=a.txt,T", "CFGNAME=$\\t.cfg", "CFG1=x"});
    ui_ = ScriptedUi{};
    // A folder is typed and Start is scripted, so an install that was not refused would have what
    // it needs to write to dest.
    ui_.actions = {ScriptedUi::TypeFolder(dest.string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm("setup", {}, /*unattended=*/true);
    CreateAndRun(form);
    // The message quotes the offending line whole, key and value, and must be the only one.
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"box error: " + std::string(messages::kScriptUnusable) +
                                        c.line}));
    EXPECT_FALSE(form.Finished()) << c.line;
    EXPECT_TRUE(ui_.main_closed) << c.line;
    EXPECT_FALSE(fs::exists(dest)) << c.line;
    // SetUp makes neither this folder nor programs_, so finding either would mean that the run had
    // begun to install.
    EXPECT_FALSE(fs::exists(config_ / "setup-registry")) << c.line;
    EXPECT_FALSE(fs::exists(programs_)) << c.line;
    EXPECT_FALSE(fs::exists(root_ / "x")) << c.line;
  }
}

}  // namespace
}  // namespace installer::testing
