// Start-up: mode by program name, reading the script, macros, PC-9821 and
// network detection.
#include <gtest/gtest.h>

#include "installer/core/messages.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

using StartupTest = InstallerTest;

// Only the case of the name is ignored. An extension is part of the name, so "setup.exe" differs
// from "setup" and uninstalls.
TEST_F(StartupTest, ProgramNamedSetupInAnyCaseInstallsAnyOtherNameUninstalls) {
  const struct {
    const char* name;
    bool uninstall;
  } cases[] = {{"setup", false}, {"SETUP", false},   {"SetUp", false},
               {"setup1", true}, {"zeradiz2", true}, {"setup.exe", true}};
  for (const auto& c : cases) {
    WriteBytes(disc_ / c.name, "x");
    ui_ = ScriptedUi{};
    TMessageForm& form = MakeForm(c.name);
    form.FormCreate();
    EXPECT_EQ(form.state().UnInstallMode, c.uninstall) << c.name;
  }
}

TEST_F(StartupTest, ReadsEveryKeyAndFillsTheMainDialog) {
  // Numbered lists are read from 1 up to the first gap. COPY3 stands under [OTHER], so COPY4 is
  // not reached; the empty CFG2 likewise hides CFG3. Numbers may be hexadecimal: SIZE=0x10 gives
  // 16 and DIRECTX=$7 gives 7.
  WriteScript({"[Setup]",
               "Title=フェロホップ",
               "DIR=C:\\Games\\Felohop",
               "GROUP=グループ",
               "DIRECTX=$7",
               "UNINSTALL=UNINST.INI",
               "CFGNAME=$\\felo.cfg",
               "EXECUTE=felohop",
               "SIZE=0x10",
               "COPY1=a,$",
               "COPY2=b,$",
               "COPY4=d,$",
               "REG1=open,HKEY_CURRENT_USER\\X",
               "START1=felohop,フェロホップ",
               "START2=ignored,x",
               "CFG1=[A]",
               "CFG2=",
               "CFG3=after gap",
               "REMOVE1=$\\DATA",
               "[OTHER]",
               "COPY3=c,$"});
  TMessageForm& form = MakeForm();
  form.FormCreate();
  const MessageFormState& s = form.state();
  EXPECT_FALSE(s.UnInstallMode);
  EXPECT_EQ(s.Title, "フェロホップ");
  EXPECT_EQ(s.DestDir, "C:\\Games\\Felohop");
  // The script has no SRC line, so this is the default, one backslash. It is used only when there
  // is a script: without one SrcDir stays empty, as the next test shows.
  EXPECT_EQ(s.SrcDir, "\\");
  EXPECT_EQ(s.Group, "グループ");
  EXPECT_EQ(s.NeedDirectX, 7);
  EXPECT_EQ(s.UnInstallName, "UNINST.INI");
  EXPECT_EQ(s.CfgName, "$\\felo.cfg");  // expanded only when used
  EXPECT_EQ(s.Execute, "felohop");
  EXPECT_EQ(s.RequiredMB, 16);
  EXPECT_EQ(s.CopyList, (std::vector<std::string>{"a,$", "b,$"}));  // COPY3 is missing
  EXPECT_EQ(s.RegList.size(), 1u);
  EXPECT_EQ(s.StartList.size(), 2u);
  EXPECT_EQ(s.CfgList, (std::vector<std::string>{"[A]"}));  // an empty value ends the list
  EXPECT_EQ(s.RemoveList, (std::vector<std::string>{"$\\DATA"}));
  EXPECT_EQ(ui_.main_caption, "フェロホップ セットアップ");
  EXPECT_EQ(ui_.message_label, "インストール先フォルダを指定してください。");
  // DestDir keeps the script's Windows path, while the dialog offers the same folders below the
  // home folder: C:\Games\Felohop becomes Games/Felohop there.
  EXPECT_EQ(ui_.dir_edit, (home_ / "Games" / "Felohop").string());
}

TEST_F(StartupTest, MissingScriptLeavesEverythingEmptyEvenTheSourceFolder) {
  TMessageForm& form = MakeForm();
  form.FormCreate();
  EXPECT_EQ(form.state().SrcDir, "");
  EXPECT_EQ(form.state().Title, "");
  EXPECT_TRUE(form.state().CopyList.empty());
  EXPECT_EQ(ui_.dir_edit, "");
  EXPECT_TRUE(ui_.Messages().empty());  // not reported
}

TEST_F(StartupTest, Utf8ScriptWithByteOrderMarkIsReadAsUtf8) {
  // The three bytes of the mark must come first in the file. They choose UTF-8 for the text after
  // them and do not end up in the section name, or [SETUP] would not be found.
  WriteBytes(disc_ / "setup.ini", "\xEF\xBB\xBF[SETUP]\r\nTITLE=フェロホップ\r\n");
  TMessageForm& form = MakeForm();
  form.FormCreate();
  EXPECT_EQ(form.state().Title, "フェロホップ");
}

TEST_F(StartupTest, DollarAndTildeInDirGiveNothingAtStartUp) {
  // $ and ~ stand for the destination, which is not known yet while DIR itself is being read. Both
  // vanish and their separators stay, so $\~\x leaves two backslashes and x. @ is already known by
  // then, so SRC expands in full.
  WriteScript({"[SETUP]", "DIR=$\\~\\x", "SRC=@:\\SRC"});
  TMessageForm& form = MakeForm();
  form.FormCreate();
  EXPECT_EQ(form.state().DestDir, "\\\\x");
  EXPECT_EQ(form.state().SrcDir, disc_.string() + "\\SRC");
}

TEST_F(StartupTest, MacrosStandForWindowsDriveSourceDestinationAndShortPath) {
  TMessageForm& form = MakeForm();
  // The source is set after MakeForm and before FormCreate, so that start-up already finds it. The
  // other tests that change system_ keep the same order.
  system_->source = SourceLocation{"Q", false};
  WriteScript({"[SETUP]", "DIR=" + (root_ / "dest").string()});
  form.FormCreate();
  // The folder is made before any macro is expanded, because ~ gives nothing for a destination
  // that does not exist. DIR was read earlier and did not need it.
  fs::create_directories(root_ / "dest");
  const struct {
    std::string value, expanded;
  } cases[] = {
      {"@:\\DIRECTX", "Q:\\DIRECTX"},
      {"#:\\WINDOWS", "C:\\WINDOWS"},
      {"$\\DATA", (root_ / "dest").string() + "\\DATA"},
      {"~", (root_ / "dest").string()},  // Linux paths are their own short form
      {"a#b@c", "aCbQc"},
      {"no macros, kept as written ", "no macros, kept as written "},
  };
  for (const auto& c : cases) EXPECT_EQ(form.ExpandMacros(c.value), c.expanded) << c.value;
}

// With the root Q the colon is needed to form Q:\DIRECTX. A root such as /media/cdrom is a whole
// path already, and keeping the colon would give /media/cdrom:\DIRECTX. Only a colon right after @
// is concerned, so "@\x" and "@" expand plainly.
TEST_F(StartupTest, ColonAfterAtIsDroppedOnlyForARootLongerThanADrive) {
  const struct {
    std::string root, value, expanded;
  } cases[] = {
      {"Q", "@:\\DIRECTX", "Q:\\DIRECTX"},
      {"\\\\srv\\cd", "@:\\DIRECTX", "\\\\srv\\cd\\DIRECTX"},
      {"/media/cdrom", "@:\\DIRECTX", "/media/cdrom\\DIRECTX"},
      {"/media/cdrom", "@\\x", "/media/cdrom\\x"},
      {"/media/cdrom", "@", "/media/cdrom"},
  };
  for (const auto& c : cases) {
    TMessageForm& form = MakeForm();
    system_->source = SourceLocation{c.root, false};
    form.FormCreate();
    EXPECT_EQ(form.ExpandMacros(c.value), c.expanded) << c.root << " " << c.value;
  }
}

TEST_F(StartupTest, TildeGivesNothingWhenTheDestinationDoesNotExist) {
  WriteScript({"[SETUP]", "DIR=" + (root_ / "missing").string()});
  TMessageForm& form = MakeForm();
  form.FormCreate();
  // The brackets show that only the macro vanishes and the text round it is kept.
  EXPECT_EQ(form.ExpandMacros("[~]"), "[]");
}

// The question is put only if the script has PC9821=1 and either sign is there: a keyboard value
// such as 0x0D01 or 0x0D04, but not 0x0D00 or 0x0D05, or Windows on drive "A". The mode is then
// set only by a yes.
TEST_F(StartupTest, Pc9821IsAskedForByKeyboardOrWindowsOnDriveA) {
  const struct {
    bool check;
    int keyboard;
    std::string drive;
    BoxAnswer answer;
    bool asked, mode;
  } cases[] = {
      {true, 0x0D01, "C", BoxAnswer::kYes, true, true},
      {true, 0x0D04, "C", BoxAnswer::kYes, true, true},
      {true, 0x0D05, "C", BoxAnswer::kYes, false, false},
      {true, 0x0D00, "C", BoxAnswer::kYes, false, false},
      {true, 0, "A", BoxAnswer::kYes, true, true},
      {true, 0, "a", BoxAnswer::kYes, false, false},  // compared exactly
      {true, 0, "A", BoxAnswer::kNo, true, false},
      {false, 0x0D01, "A", BoxAnswer::kYes, false, false},
  };
  for (const auto& c : cases) {
    WriteScript({"[SETUP]", std::string("PC9821=") + (c.check ? "1" : "0")});
    ui_ = ScriptedUi{};
    ui_.answers = {c.answer};
    TMessageForm& form = MakeForm();
    system_->keyboard = c.keyboard;
    system_->windows_drive = c.drive;
    form.FormCreate();
    // Start-up shows no other box with these scripts, so a message of whatever kind means the
    // question was asked.
    const bool asked = !ui_.Messages().empty();
    EXPECT_EQ(asked, c.asked) << c.keyboard << c.drive;
    if (asked) {
      EXPECT_EQ(ui_.Messages().front(),
                std::string("box confirmation: ") + messages::kPc98Question);
    }
    EXPECT_EQ(form.state().PC98Mode, c.mode) << c.keyboard << c.drive;
  }
}

// NETWORK=1 permits a run from the network, so NetworkSource is set only for a remote source with
// "0". For a local source the key makes no difference.
TEST_F(StartupTest, NetworkKeyIsReadOnlyWhenRunningFromTheNetwork) {
  const struct {
    bool remote;
    const char* network_key;
    bool network_source;
  } cases[] = {{true, "0", true}, {true, "1", false}, {false, "1", false}, {false, "0", false}};
  for (const auto& c : cases) {
    WriteScript({"[SETUP]", std::string("NETWORK=") + c.network_key});
    TMessageForm& form = MakeForm();
    system_->source = SourceLocation{"/net/cd", c.remote};
    form.FormCreate();
    EXPECT_EQ(form.state().NetworkSource, c.network_source);
  }
}

TEST_F(StartupTest, NetworkSourceRefusesAtOnceWhenShownAndEnds) {
  // There is no NETWORK line, and that counts as not permitted, just like NETWORK=0.
  WriteScript({"[SETUP]", "TITLE=T"});
  TMessageForm& form = MakeForm();
  system_->source = SourceLocation{"/net/cd", true};
  ui_.actions = {ScriptedUi::PressStart()};  // never reached
  CreateAndRun(form);
  // The whole list is compared, so the refusal must be the one box shown, with no question about
  // quitting after it.
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{std::string("box error: ") + messages::kNetworkSource}));
  EXPECT_TRUE(ui_.main_closed);
  EXPECT_FALSE(form.Finished());
}

TEST_F(StartupTest, BackdropShowsTitleAndBringsTheDialogInUseToTheFront) {
  WriteScript({"[SETUP]", "TITLE=フェロホップ"});
  TMessageForm& form = MakeForm();
  form.FormCreate();
  form.FormShow();
  form.BackdropActivated();
  // Bringing the dialog forward must be the last thing recorded, or the backdrop would stay on top
  // of it. The backdrop's own line may stand anywhere before, hence the search below.
  EXPECT_EQ(ui_.record.back(), "front main");
  EXPECT_NE(std::find(ui_.record.begin(), ui_.record.end(),
                      "backdrop フェロホップ セットアップ / フェロホップ"),
            ui_.record.end());
}

TEST_F(StartupTest, CancelBeforeTheRunAsksAndYesEnds) {
  WriteScript({"[SETUP]", "TITLE=T"});
  // Both answers lead to the same single question; only the yes closes the main dialog.
  for (BoxAnswer answer : {BoxAnswer::kNo, BoxAnswer::kYes}) {
    ui_ = ScriptedUi{};
    ui_.answers = {answer};
    ui_.actions = {ScriptedUi::PressCancel()};
    TMessageForm& form = MakeForm();
    CreateAndRun(form);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{std::string("box warning: ") +
                                                        messages::kNotInstalledQuit}));
    EXPECT_EQ(ui_.main_closed, answer == BoxAnswer::kYes);
  }
}

TEST_F(StartupTest, TextNotInTheScriptsEncodingIsRefusedNamingTheLine) {
  const struct {
    std::string bytes;
    int line;
  } cases[] = {
      // Code page 932 with one character cut short at the end of line 3.
      {Cp932("[SETUP]\r\nTITLE=フェロホップ\r\nGROUP=ゲ") + "\x83\r\nDIR=C:\\x\r\n", 3},
      // UTF-8 after a byte-order mark, with one byte that is no UTF-8 on line 4.
      {"\xEF\xBB\xBF[SETUP]\r\nTITLE=フェロホップ\r\nGROUP=G\r\nDIR=C:\\\xFF\r\n", 4},
      {"\xEF\xBB\xBF[SETUP]\nTITLE=\xE3\x83", 2},
  };
  for (const auto& c : cases) {
    // Written as raw bytes, so that the broken characters reach the file unchanged.
    WriteBytes(disc_ / "setup.ini", c.bytes);
    ui_ = ScriptedUi{};
    ui_.actions = {ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    CreateAndRun(form);
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"box error: " + std::string(messages::kBadText) +
                                        (disc_ / "setup.ini").string() + " " +
                                        std::to_string(c.line) + messages::kLineSuffix}));
    EXPECT_TRUE(ui_.main_closed);
    EXPECT_FALSE(form.Finished());
    // A press of Start is queued for each case, so its absence from the record shows that the run
    // ended before the dialog took any action.
    EXPECT_EQ(std::find(ui_.record.begin(), ui_.record.end(), "press start"), ui_.record.end());
  }
  // A record in another encoding is refused before anything is deleted.
  WriteBytes(root_ / "dest" / "game", "g");
  // The stray byte 81 opens a two-byte character in code page 932, but a carriage return follows,
  // which cannot complete it. COPY1 is the fourth line, hence the 4 in the message.
  WriteBytes(root_ / "dest" / "UNINST.INI", "[SETUP]\r\nTITLE=T\r\nGROUP=G\r\nCOPY1=" +
                                                (root_ / "dest" / "game").string() + "\x81\r\n");
  ui_ = ScriptedUi{};
  TMessageForm& form = MakeForm("zeradiz2", {(root_ / "dest" / "UNINST.INI").string()});
  CreateAndRun(form);
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{"box error: " + std::string(messages::kBadText) +
                                      (root_ / "dest" / "UNINST.INI").string() + " 4" +
                                      messages::kLineSuffix}));
  // The record names this file, and the lines before the bad one are readable, so a reader that
  // acted on lines as it went could have deleted it.
  EXPECT_TRUE(fs::exists(root_ / "dest" / "game"));
}

}  // namespace
}  // namespace installer::testing
