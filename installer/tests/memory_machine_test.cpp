// The core's runs on the machine in memory (fuzz/memory_system.h), which has
// drive letters, a Windows folder and a registry that keeps each change at
// once, as Windows has: where a disc's "\" lies, what the uninstall entry
// vouches for, and the configuration file outside the install folder.
#include <gtest/gtest.h>

#include <sstream>

#include "fuzz/machine.h"
#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/uninstall_entry.h"
#include "installer/tests/unattended_run.h"

namespace installer::testing {
namespace {

using fuzz::MemorySystem;

// Installs unattended into fuzz::kInstallFolder; true when it finished.
bool Install(MemorySystem& system) {
  std::ostringstream said;
  StepLog log(nullptr);
  ConsoleUi ui(said);
  MessageFormOptions options;
  options.unattended = true;
  TMessageForm form(system, ui, log, options);
  form.FormCreate();
  ui.SetDirEdit(fuzz::kInstallFolder);
  ui.Run(form);
  return form.Finished();
}

TEST(MemoryMachineTest, DiscTopIsTheFolderOfSetupWhenItIsNotTheTopOfADrive) {
  // A disc copied or unzipped into a folder: SRC's "\" is that folder, not
  // the top of its drive; on a real disc both are the same place.
  for (const std::string top : {"D:\\", "D:\\COPIES\\FELO\\"}) {
    MemorySystem system(top + "SETUP.EXE");
    system.AddFile(top + "SETUP.EXE", "setup");
    system.AddFile(top + "GAME.EXE", "game");
    system.AddFile(top + "DATA\\A.BMP", "a");
    system.AddFile(top + "setup.ini",
                   "[SETUP]\r\nTITLE=T\r\nGROUP=G\r\nUNINSTALL=UNINST.INI\r\nCOPY1=GAME.EXE,$\r\n"
                   "COPY2=DATA\\*.*,$\\DATA\r\nSTART1=GAME.EXE,T\r\n");
    EXPECT_TRUE(Install(system)) << top;
    EXPECT_EQ(system.ReadFile("C:\\Games\\Felo\\GAME.EXE"), "game") << top;
    EXPECT_EQ(system.ReadFile("C:\\Games\\Felo\\DATA\\A.BMP"), "a") << top;
  }
}

constexpr char kRecord[] = "C:\\Games\\Felo\\UNINST.INI";
constexpr char kUninstaller[] = "C:\\WINDOWS\\zeradiz2.exe";

// The disc of fuzz/machine.h, the files around the install, and a script.
class MemoryRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fuzz::LayDisc(system_);
    fuzz::LayBystanders(system_);
  }
  // setup.ini: these lines after those every script here has.
  void Script(const std::string& lines) {
    system_.AddFile("D:\\setup.ini",
                    "[SETUP]\r\nGROUP=G\r\nUNINSTALL=UNINST.INI\r\n"
                    "COPY1=GAME.EXE,$\r\nCOPY2=DATA\\*.*,$\\DATA\r\n" +
                        lines);
  }
  bool Run(const std::string& program, std::vector<std::string> arguments,
           const std::string& folder) {
    return RunUnattended(system_, program, std::move(arguments), folder, &said_);
  }
  bool Install() { return Run("D:\\SETUP.EXE", {}, fuzz::kInstallFolder); }
  bool Uninstall() { return Run(kUninstaller, {kRecord}, ""); }
  // Lines added to the record, as a user who may write its folder adds them.
  void EditRecord(const std::string& lines) {
    system_.AddFile(kRecord, system_.ReadFile(kRecord).value_or("") + lines);
  }
  bool HasEntry(const std::string& title) const {
    return system_.HasRegistryKey(RegRoot::kLocalMachine, UninstallEntryKey(title));
  }
  bool Says(const std::string& text) const { return said_.find(text) != std::string::npos; }

  MemorySystem system_{"D:\\SETUP.EXE"};
  std::string said_;  // what the last run's boxes and messages said
};

TEST_F(MemoryRunTest, EditedRecordsRegistryLinesAndEntriesOutsideAreRefused) {
  // Lines a user who may write the install folder adds to the record; the
  // uninstall entry's command may run with more rights than that user.
  const std::string edits[] = {
      "REG1=HKEY_CURRENT_USER\\Software\\Canary\r\nREG2=HKEY_LOCAL_MACHINE\\SOFTWARE\\Canary2,"
      "x\r\n",
      "COPY4=C:\\keep.txt\r\n",
      "REMOVE1=C:\\Empty\r\n",
  };
  for (const std::string& edit : edits) {
    SetUp();
    Script("TITLE=T\r\nSTART1=GAME.EXE,T\r\n");
    ASSERT_TRUE(Install());
    ASSERT_TRUE(system_.RegCreateKey(RegRoot::kCurrentUser, "Software\\Canary"));
    ASSERT_TRUE(system_.RegCreateKey(RegRoot::kLocalMachine, "SOFTWARE\\Canary2"));
    ASSERT_EQ(system_.ReadFile(kRecord)->find("COPY4"), std::string::npos);
    EditRecord(edit);
    EXPECT_FALSE(Uninstall()) << edit;
    fuzz::CheckBystanders(system_);
    EXPECT_TRUE(system_.HasRegistryKey(RegRoot::kCurrentUser, "Software\\Canary")) << edit;
    EXPECT_TRUE(system_.HasRegistryKey(RegRoot::kLocalMachine, "SOFTWARE\\Canary2")) << edit;
    EXPECT_TRUE(Says(messages::kRecordNotTrusted)) << said_;
    // Inside the install folder the record is honoured as it stands.
    EXPECT_FALSE(system_.FileExists("C:\\Games\\Felo\\GAME.EXE")) << edit;
    EXPECT_FALSE(system_.FileExists(kRecord)) << edit;
    EXPECT_FALSE(HasEntry("T")) << edit;
  }
}

TEST_F(MemoryRunTest, RecordAnInstallWroteRemovesItsRegistryKeysAndItsFileInTheWindowsFolder) {
  // A script that keeps its configuration file in the Windows folder.
  Script(
      "TITLE=T\r\nSTART1=GAME.EXE,T\r\nREG1=open,HKEY_CURRENT_USER\\Software\\Felo\r\n"
      "CFGNAME=#:\\WINDOWS\\FELO.INI\r\nCFG1=[FELO]\r\n");
  ASSERT_TRUE(Install());
  EXPECT_EQ(system_.ReadFile("C:\\WINDOWS\\FELO.INI"), "[FELO]\r\n");
  EXPECT_EQ(
      system_.RegGetString(RegRoot::kLocalMachine, UninstallEntryKey("T"), kRecordDigestValue),
      system_.Sha256(*system_.ReadFile(kRecord)));
  EXPECT_TRUE(Uninstall()) << said_;
  EXPECT_FALSE(system_.FileExists("C:\\WINDOWS\\FELO.INI"));
  EXPECT_FALSE(system_.HasRegistryKey(RegRoot::kCurrentUser, "Software\\Felo"));
  EXPECT_FALSE(HasEntry("T"));
  EXPECT_TRUE(system_.FileExists(kUninstaller));
  fuzz::CheckBystanders(system_);
}

TEST_F(MemoryRunTest, EditedRecordIsNotVouchedForByAnInstallAgain) {
  Script("TITLE=T\r\nSTART1=GAME.EXE,T\r\n");
  ASSERT_TRUE(Install());
  ASSERT_TRUE(system_.RegCreateKey(RegRoot::kCurrentUser, "Software\\Canary"));
  EditRecord("COPY4=C:\\keep.txt\r\nREG1=HKEY_CURRENT_USER\\Software\\Canary\r\n");
  // The new record keeps what the edited one names in the install folder only.
  ASSERT_TRUE(Install());
  EXPECT_TRUE(Uninstall()) << said_;
  fuzz::CheckBystanders(system_);
  EXPECT_TRUE(system_.HasRegistryKey(RegRoot::kCurrentUser, "Software\\Canary"));
}

TEST_F(MemoryRunTest, ConfigurationFileNeverReplacesAFileTheInstallDidNotMake) {
  const struct {
    std::string cfgname, existing;
  } cases[] = {
      {"#:\\WINDOWS\\WIN.INI", "C:\\WINDOWS\\WIN.INI"},
      {"#:\\keep.txt", "C:\\keep.txt"},
      {"$\\FELO.INI", "C:\\Games\\Felo\\FELO.INI"},  // the user's, in the folder chosen
  };
  for (const auto& c : cases) {
    SetUp();
    system_.AddFile(c.existing, "not the product's");
    Script("TITLE=T\r\nSTART1=GAME.EXE,T\r\nCFGNAME=" + c.cfgname + "\r\nCFG1=[FELO]\r\n");
    EXPECT_FALSE(Install()) << c.cfgname;
    EXPECT_TRUE(Says(messages::kWouldReplaceFile + c.existing)) << said_;
    EXPECT_EQ(system_.ReadFile(c.existing), "not the product's") << c.cfgname;
    // Refused before anything was written.
    EXPECT_FALSE(system_.FileExists("C:\\Games\\Felo\\GAME.EXE")) << c.cfgname;
    EXPECT_FALSE(system_.FileExists(kUninstaller)) << c.cfgname;
    EXPECT_FALSE(HasEntry("T")) << c.cfgname;
  }
}

TEST_F(MemoryRunTest, ConfigurationFileThatCannotBeWrittenLeavesNoUninstallEntry) {
  // Its folder is not there, and nothing of the install makes it.
  Script("TITLE=T\r\nSTART1=GAME.EXE,T\r\nCFGNAME=$\\MISSING\\FELO.INI\r\nCFG1=[FELO]\r\n");
  EXPECT_FALSE(Install());
  EXPECT_TRUE(Says(messages::kCannotWriteFile)) << said_;
  EXPECT_FALSE(HasEntry("T"));
  EXPECT_FALSE(system_.FileExists(kRecord));
  // Once the folder is there, the same install finishes and uninstalls.
  system_.AddFolder("C:\\Games\\Felo\\MISSING");
  ASSERT_TRUE(Install()) << said_;
  EXPECT_TRUE(Uninstall()) << said_;
  EXPECT_FALSE(system_.FileExists("C:\\Games\\Felo\\MISSING\\FELO.INI"));
}

TEST_F(MemoryRunTest, TitleThatIsNotTheShortcutsNameUninstallsToTheEnd) {
  // The uninstall looks for the menu folder by TITLE and finds none: that
  // is done, not an error.
  Script("TITLE=Felo\r\nSTART1=GAME.EXE,T\r\n");
  ASSERT_TRUE(Install());
  ASSERT_TRUE(system_.FileExists("C:\\Programs\\G\\T\\T.lnk"));
  EXPECT_TRUE(Uninstall()) << said_;
  EXPECT_FALSE(system_.FileExists("C:\\Games\\Felo\\GAME.EXE"));
  EXPECT_FALSE(system_.FileExists(kRecord));
  EXPECT_FALSE(HasEntry("Felo"));
}

}  // namespace
}  // namespace installer::testing
