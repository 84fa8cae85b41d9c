// The install run: copying with progress and cancel, registry, configuration
// file, shortcut and the uninstall record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "installer/core/messages.h"
#include "installer/core/profile.h"
#include "installer/linux/codepage.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

// Runs a whole install and then reads back what it left: the window's record, the files, the
// uninstall record and the registry store. A test prepares the disc and the scripted actions
// first, calls Install, and checks afterwards.
class RunTest : public InstallerTest {
 protected:
  // Installs into root_/dest with the given script lines after [SETUP].
  TMessageForm& Install(std::vector<std::string> lines, std::deque<BoxAnswer> answers = {}) {
    // ui_ is not reset here, because tests set triggers such as cancel_after_label before the
    // call. A test that installs more than once must assign a new ScriptedUi itself.
    lines.insert(lines.begin(), "[SETUP]");
    WriteScript(lines);
    dest_ = root_ / "dest";
    // Made beforehand so that the question about a missing folder does not come up and use one of
    // the queued answers.
    fs::create_directories(dest_);
    ui_.answers = std::move(answers);
    ui_.actions = {ScriptedUi::TypeFolder(dest_.string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    // The hook runs after MakeForm and before CreateAndRun, so what it changes on the system is in
    // place for the whole run.
    if (prepare_) prepare_(*system_);
    CreateAndRun(form);
    return form;
  }
  // Picks the recorded window events that begin with the prefix, in the order they happened. rfind
  // with position 0 matches at the start of the line only.
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : ui_.record) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
  }
  // The record is stored in code page 932 and has to be converted before it is parsed. It is read
  // from dest_, so call this after Install.
  Profile Record() const { return Profile::Parse(FromCp932(ReadBytes(dest_ / "UNINST.INI"))); }
  // Builds a new store over the folder on disk, so tests see what was really written and not
  // something the form still holds.
  linux_layer::RegistryStore Registry() const {
    return linux_layer::RegistryStore((config_ / "setup-registry").string());
  }
  // Empty until Install sets it; a test that needs the path earlier has to set it itself.
  fs::path dest_;
  // Optional; tests that need no change to the system leave it empty and Install skips it.
  std::function<void(TestSystem&)> prepare_;
};

// Files of one line are copied by name, not in the order they were created: b.bmp is written
// first, yet a.bmp is copied first. The record numbers files, not script lines: game.exe is COPY1,
// the three files from data are COPY2 to COPY4, and the line without a match adds nothing.
TEST_F(RunTest, CopiesMatchingFilesIntoTheirFoldersAndRecordsThemInOrder) {
  WriteBytes(disc_ / "game.exe", "GAME");
  WriteBytes(disc_ / "data" / "b.bmp", "BB");
  WriteBytes(disc_ / "data" / "a.bmp", "A");
  WriteBytes(disc_ / "data" / "noext", "N");
  WriteBytes(disc_ / "data" / ".hidden", "H");
  fs::create_directories(disc_ / "data" / "sub");
  TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=game.exe,$",
                                "COPY2=data\\*.*,$\\DATA", "COPY3=nothing*.txt,$\\EMPTY"});
  EXPECT_TRUE(form.Finished());
  EXPECT_EQ(ReadBytes(dest_ / "game.exe"), "GAME");
  EXPECT_EQ(ReadBytes(dest_ / "DATA" / "a.bmp"), "A");
  EXPECT_EQ(ReadBytes(dest_ / "DATA" / "noext"), "N");  // "*.*" matches names without a dot
  EXPECT_FALSE(fs::exists(dest_ / "DATA" / ".hidden"));
  EXPECT_FALSE(fs::exists(dest_ / "DATA" / "sub"));
  EXPECT_TRUE(fs::is_directory(dest_ / "EMPTY"));  // made even though nothing matched
  EXPECT_EQ(Lines("label コピー中です"),
            (std::vector<std::string>{"label コピー中です game.exe", "label コピー中です a.bmp",
                                      "label コピー中です b.bmp", "label コピー中です noext"}));
  const Profile record = Record();
  const std::string d = dest_.string();
  EXPECT_EQ(record.ReadString("SETUP", "COPY1", ""), d + "/game.exe");
  EXPECT_EQ(record.ReadString("SETUP", "COPY2", ""), d + "/DATA/a.bmp");
  EXPECT_EQ(record.ReadString("SETUP", "COPY4", ""), d + "/DATA/noext");
  EXPECT_FALSE(record.Read("SETUP", "COPY5"));
}

// The source lacks write permission for its owner. The copy must gain it and not simply take over
// the permissions of the disc file.
TEST_F(RunTest, ReadOnlyFilesFromTheDiscArriveWritable) {
  WriteBytes(disc_ / "ro.txt", "R");
  fs::permissions(disc_ / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
  Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=ro.txt,$"});
  EXPECT_NE(fs::status(dest_ / "ro.txt").permissions() & fs::perms::owner_write, fs::perms::none);
}

// Up to 65535 bytes the bar's maximum is the total itself; above that it stays at 65535 and sizes
// are divided. The bar may then end short of its maximum: 65536 bytes with divisor 2 stop at
// 32768. Each file is divided by itself, so of 200000 and 1 bytes with divisor 4 the second adds 1
// / 4 = 0.
TEST_F(RunTest, ProgressScaleKeepsTheBarWithin16Bits) {
  const struct {
    std::vector<std::size_t> sizes;
    int max;
    int final_position;
  } cases[] = {
      {{100, 200}, 300, 300},         {{65535}, 65535, 65535},  // divisor 1
      {{65536}, 65535, 32768},                                  // divisor 2
      {{40000, 40000}, 65535, 40000},                           // 80000 bytes: divisor 2
      {{200000, 1}, 65535, 50000},  // divisor 4; the 1-byte file adds nothing
  };
  for (const auto& c : cases) {
    // A file left from a case with two sizes would be copied again and counted in the next total.
    fs::remove_all(disc_ / "p");
    std::vector<std::string> lines = {"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=p\\*.*,$"};
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      WriteBytes(disc_ / "p" / ("f" + std::to_string(i)), std::string(c.sizes[i], 'x'));
    }
    ui_ = ScriptedUi{};
    Install(lines);
    EXPECT_EQ(ui_.progress_max, c.max);
    EXPECT_EQ(ui_.progress_position, c.final_position);
    EXPECT_LE(ui_.progress_position, 65535);
  }
}

// The third field of a copy line names the alternative source. Yes copies alt.dat under its own
// name in place of normal.dat, no copies normal.dat, and a line whose third field is empty uses
// its first field either way.
TEST_F(RunTest, Pc9821ModeCopiesTheAlternativeSourceWhenGiven) {
  WriteBytes(disc_ / "normal.dat", "N");
  WriteBytes(disc_ / "pc98" / "alt.dat", "P");
  WriteBytes(disc_ / "other.dat", "O");
  prepare_ = [](TestSystem& system) { system.keyboard = 0x0D02; };
  for (BoxAnswer pc98 : {BoxAnswer::kYes, BoxAnswer::kNo}) {
    // Without this, alt.dat from the first round would still be there when the second checks that
    // it was not copied.
    fs::remove_all(root_ / "dest");
    ui_ = ScriptedUi{};
    Install({"TITLE=T", "UNINSTALL=UNINST.INI", "PC9821=1", "COPY1=normal.dat,$,pc98\\alt.dat",
             "COPY2=other.dat,$,"},
            {pc98});
    EXPECT_EQ(fs::exists(dest_ / "alt.dat"), pc98 == BoxAnswer::kYes);
    EXPECT_EQ(fs::exists(dest_ / "normal.dat"), pc98 == BoxAnswer::kNo);
    EXPECT_TRUE(fs::exists(dest_ / "other.dat"));
  }
}

// Cancelling stops the run between files, not within one: a.txt and b.txt stay on disk, c.txt is
// not started. The later steps, configuration file, registry, shortcut and record, must leave no
// trace either.
TEST_F(RunTest, CancelTakesEffectBeforeTheNextFileAndWritesNothingElse) {
  for (const char* f : {"a.txt", "b.txt", "c.txt"}) WriteBytes(disc_ / "f" / f, f);
  // The scripted window presses cancel once this label appears, at which point the copy of b.txt
  // is already due.
  ui_.cancel_after_label = "コピー中です b.txt";
  // Cancel: yes; closing question: yes.
  TMessageForm& form = Install(
      {"TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=f\\*.*,$",
       "REG1=open,HKEY_CURRENT_USER\\Software\\T", "CFGNAME=$\\t.cfg", "CFG1=x", "START1=a.txt,T"},
      {BoxAnswer::kYes, BoxAnswer::kYes});
  EXPECT_TRUE(fs::exists(dest_ / "a.txt"));
  EXPECT_TRUE(fs::exists(dest_ / "b.txt"));  // its name was already shown
  EXPECT_FALSE(fs::exists(dest_ / "c.txt"));
  EXPECT_FALSE(fs::exists(dest_ / "t.cfg"));
  EXPECT_FALSE(fs::exists(dest_ / "UNINST.INI"));
  EXPECT_FALSE(fs::exists(programs_ / "G"));
  EXPECT_TRUE(Registry().Keys(RegRoot::kCurrentUser).empty());
  EXPECT_TRUE(Registry().Keys(RegRoot::kLocalMachine).empty());
  // Two questions in this order: whether to quit with the install incomplete, then the closing
  // question. A yes to both closes the window.
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{"box warning: " + std::string(messages::kNotInstalledQuit),
                                      "box warning: " + std::string(messages::kAbortRunning)}));
  EXPECT_TRUE(ui_.main_closed);
  EXPECT_FALSE(form.Finished());
}

// The three answers go to the quit question, the first closing question and the closing question
// that the later button press brings up again.
TEST_F(RunTest, AnsweringNoToTheClosingQuestionKeepsTheProgramUntilCancelledAgain) {
  WriteBytes(disc_ / "f" / "a.txt", "a");
  ui_.cancel_after_label = "コピー中です a.txt";
  TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=f\\*.*,$"},
                               {BoxAnswer::kYes, BoxAnswer::kNo, BoxAnswer::kYes});
  EXPECT_FALSE(ui_.main_closed);
  // Pressed directly on the form, since the scripted actions ended when Install returned. The form
  // must still be usable after the run has stopped.
  form.CopyCancelButtonClick();
  EXPECT_TRUE(ui_.main_closed);
  EXPECT_EQ(ui_.Messages().back(), "box warning: " + std::string(messages::kAbortRunning));
}

// Closing from outside goes straight to the closing question. No lets the copy go on to c.txt and
// the install finish; yes ends it before c.txt. The window is closed at the end in both cases.
TEST_F(RunTest, WindowSystemClosingDuringTheCopyAsksThenEndsTheRunSafely) {
  for (const char* f : {"a.txt", "b.txt", "c.txt"}) WriteBytes(disc_ / "f" / f, f);
  for (BoxAnswer answer : {BoxAnswer::kNo, BoxAnswer::kYes}) {
    // c.txt copied in the round answered with no would otherwise still be there in the round that
    // expects it to be missing.
    fs::remove_all(root_ / "dest");
    ui_ = ScriptedUi{};
    ui_.close_after_label = "コピー中です b.txt";
    TMessageForm& form =
        Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=f\\*.*,$"}, {answer, BoxAnswer::kYes});
    EXPECT_EQ(ui_.Messages().front(), "box warning: " + std::string(messages::kAbortRunning));
    EXPECT_EQ(fs::exists(dest_ / "c.txt"), answer == BoxAnswer::kNo);
    EXPECT_EQ(form.Finished(), answer == BoxAnswer::kNo);
    EXPECT_TRUE(ui_.main_closed);
    EXPECT_TRUE(form.state().CopyList.empty());  // freed once the run returned
  }
}

// b.txt cannot be written because a folder has its name. The run then skips the quit question,
// asks the closing question alone and does not try c.txt or the registry.
TEST_F(RunTest, FailedCopyIsReportedAndEndsTheRunAsACancelDoes) {
  WriteBytes(disc_ / "f" / "a.txt", "a");
  WriteBytes(disc_ / "f" / "b.txt", "b");
  WriteBytes(disc_ / "f" / "c.txt", "c");
  // Made before Install, whose own create_directories accepts a destination that already exists.
  fs::create_directories(root_ / "dest" / "b.txt");  // a folder where the file must go
  TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=f\\*.*,$",
                                "REG1=open,HKEY_CURRENT_USER\\Software\\T"},
                               {BoxAnswer::kYes});
  // The message names the file and then the system's reason.
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{"box error: " + std::string(messages::kCopyFailed) +
                                          (dest_ / "b.txt").string() + "\nInvalid argument",
                                      "box warning: " + std::string(messages::kAbortRunning)}));
  EXPECT_FALSE(fs::exists(dest_ / "c.txt"));
  EXPECT_FALSE(fs::exists(dest_ / "UNINST.INI"));
  EXPECT_TRUE(Registry().Keys(RegRoot::kCurrentUser).empty());
  EXPECT_FALSE(form.Finished());
  EXPECT_TRUE(ui_.main_closed);
}

// The list of files is built before the first copy, so b.bmp is already in it when its folder
// vanishes. The failure must be reported at its turn, not passed over as a line without a match.
TEST_F(RunTest, DiscFileGoneAfterTheSizingPassIsAFailedCopy) {
  WriteBytes(disc_ / "a.txt", "a");
  WriteBytes(disc_ / "data" / "b.bmp", "b");
  // The disc is taken out while the first file is copied.
  prepare_ = [this](TestSystem& system) {
    // Runs when a copy is about to start. Should it run again, removing a folder that is already
    // gone does nothing.
    system.before_copy = [this](const std::string&) { fs::remove_all(disc_ / "data"); };
  };
  TMessageForm& form =
      Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$", "COPY2=data\\*.*,$\\DATA"},
              {BoxAnswer::kYes});
  // The message names the destination path even though the missing file is the one on the disc.
  EXPECT_EQ(ui_.Messages().front(), "box error: " + std::string(messages::kCopyFailed) +
                                        (dest_ / "DATA" / "b.bmp").string() +
                                        "\nNo such file or directory");
  EXPECT_FALSE(form.Finished());
  EXPECT_FALSE(fs::exists(dest_ / "UNINST.INI"));
}

// Read as a shell pattern, "track[1].wav" would match track1.wav and "a[b]?.txt" would match
// abc.txt. Both decoys are on the disc to catch this; here brackets stand for themselves and "?"
// for one character.
TEST_F(RunTest, OnlyStarAndQuestionMarkAreWildcards) {
  WriteBytes(disc_ / "track[1].wav", "1");
  WriteBytes(disc_ / "track1.wav", "x");
  WriteBytes(disc_ / "s" / "a[b]c.txt", "2");
  WriteBytes(disc_ / "s" / "abc.txt", "x");
  TMessageForm& form = Install(
      {"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=track[1].wav,$", "COPY2=s\\a[b]?.txt,$\\S"});
  EXPECT_TRUE(form.Finished());
  EXPECT_TRUE(fs::exists(dest_ / "track[1].wav"));
  EXPECT_FALSE(fs::exists(dest_ / "track1.wav"));
  EXPECT_TRUE(fs::exists(dest_ / "S" / "a[b]c.txt"));
  EXPECT_FALSE(fs::exists(dest_ / "S" / "abc.txt"));
}

// A plain file occupies the place of the uninstaller's folder, so the program cannot be copied
// there. The run must end without the closing question and without an entry that would point to an
// uninstaller that does not exist.
TEST_F(RunTest, UninstallerThatCannotBeWrittenFailsTheRunAndTakesTheEntryBack) {
  WriteBytes(data_ / "setup-uninstall", "a file where the uninstaller's folder should be");
  WriteBytes(disc_ / "a.txt", "a");
  TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$"});
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{"box error: " + std::string(messages::kCopyFailed) +
                                          (data_ / "setup-uninstall" / "zeradiz2").string() +
                                          "\nNot a directory",
                                      "message インストール: インストールを中止しました"}));
  EXPECT_FALSE(form.Finished());
  // Looks for the key of the title T in the store on disk; other keys may remain.
  for (const auto& k : Registry().Keys(RegRoot::kLocalMachine)) {
    EXPECT_EQ(k.path.find("Uninstall\\T"), std::string::npos) << k.path;
  }
}

TEST_F(RunTest, PathTooLongForTheRecordFailsTheRun) {
  // Five folders of 250 characters: a path the record could only hold cut.
  std::string deep = "DATA";
  // Each name has 250 characters, within the 255 bytes common Linux file systems allow for one
  // name. The five with their separators add 1255, so it is the whole path that is too long.
  for (int i = 0; i < 5; ++i) deep += "\\" + std::string(250, 'd');
  WriteBytes(disc_ / "a.txt", "a");
  TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$\\" + deep});
  ASSERT_FALSE(ui_.Messages().empty());
  // Compares the start of the message only, since the long path follows it.
  EXPECT_EQ(ui_.Messages().front().rfind("box error: " + std::string(messages::kPathTooLong), 0),
            0u)
      << ui_.Messages().front();
  EXPECT_FALSE(form.Finished());
  EXPECT_FALSE(fs::exists(dest_ / "UNINST.INI"));
}

// Checks both sides of the limit: 1023 characters must come back from the record whole, and 1024
// must fail the run without leaving a record.
TEST_F(RunTest, RecordHoldsAPathOf1023CharactersAndRefusesOneOf1024) {
  // The record's reader takes 1,023 characters of a value.
  dest_ = root_ / "dest";
  WriteBytes(disc_ / "a.txt", "a");
  for (const std::size_t length : {std::size_t{1023}, std::size_t{1024}}) {
    // Folders below $ that make dest/.../a.txt exactly `length` characters long.
    std::string below = "$";
    // The number of characters to fill between the destination and "/a.txt". The destination must
    // be short enough for this to stay above zero, as the type is unsigned and would wrap.
    std::size_t missing = length - (dest_.string().size() + std::string("/a.txt").size());
    while (missing > 0) {
      std::size_t part = std::min<std::size_t>(missing - 1, 200);
      // A rest of 1 would leave room for a separator but not for a name. With 202 missing, a part
      // of 200 would leave 1, so it becomes 199; that uses 200 and leaves 2, enough for a
      // separator and one letter.
      if (missing - part - 1 == 1) --part;
      below += "\\" + std::string(part, 'd');
      missing -= part + 1;
    }
    fs::remove_all(dest_);
    ui_ = ScriptedUi{};
    TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=a.txt," + below});
    // Rebuilds the path the installer should arrive at: the "$" is dropped in favour of the
    // destination, and the script's backslashes become slashes below.
    std::string path = dest_.string() + below.substr(1) + "\\a.txt";
    std::replace(path.begin(), path.end(), '\\', '/');
    // Guards the arithmetic above; with a wrong length the test would say nothing about the limit.
    ASSERT_EQ(path.size(), length);
    if (length == 1023) {
      EXPECT_TRUE(form.Finished());
      EXPECT_EQ(Record().ReadString("SETUP", "COPY1", ""), path);
    } else {
      EXPECT_FALSE(form.Finished());
      ASSERT_FALSE(ui_.Messages().empty());
      EXPECT_EQ(ui_.Messages().front(), "box error: " + std::string(messages::kPathTooLong) + path);
      EXPECT_FALSE(fs::exists(dest_ / "UNINST.INI"));
    }
  }
}

TEST_F(RunTest, RegistryStoreHeldByAnotherProgramGivesTheRegistryFailure) {
  fs::create_directories(config_ / "setup-registry");
  const std::string lock = (config_ / "setup-registry" / "HKEY_LOCAL_MACHINE.reg.lock").string();
  // flock locks belong to the open file, not to the process, so this descriptor blocks the store
  // just as another program would. Closing it after the install releases the lock.
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // With no waiting time the store gives up at once instead of holding up the test. It has to be
  // set before Install creates the form.
  registry_lock_wait_ = std::chrono::milliseconds(0);
  WriteBytes(disc_ / "a.txt", "a");
  TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$"});
  ::close(fd);
  // Linux names the cause; the Windows text about install rights would mislead.
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{
                "box error: " + std::string(messages::kRegistryNotWritten) + messages::kInUse,
                "message インストール: インストールを中止しました"}));
  EXPECT_FALSE(form.Finished());
}

// The store may hold lines of other programs, so the installer must add and remove its own entry
// without rewriting the rest.
TEST_F(RunTest, StoreLinesTheInstallerDoesNotUnderstandSurviveInstallAndUninstall) {
  // Lines a strict reader could drop or change: a comment, a dword without digits, one with nine
  // hex digits where 32 bits take eight, binary types and plain text.
  const std::string odd =
      "REGEDIT4\n\n; kept as it stands\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
      "\"empty\"=dword:\n\"long\"=dword:123456789\n\"bytes\"=hex:01,02\n"
      "\"expand\"=hex(2):25,00\nnot a value at all\n";
  WriteBytes(config_ / "setup-registry" / "HKEY_LOCAL_MACHINE.reg", odd);
  WriteBytes(disc_ / "a.txt", "a");
  TMessageForm& form =
      Install({"TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$", "START1=a.txt,T"});
  EXPECT_TRUE(form.Finished());
  const std::string after = ReadBytes(config_ / "setup-registry" / "HKEY_LOCAL_MACHINE.reg");
  EXPECT_EQ(after.rfind(odd, 0), 0u) << after;  // every old line, byte for byte, then the entry

  ui_ = ScriptedUi{};
  TMessageForm& uninstall = MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(),
                                     {(dest_ / "UNINST.INI").string()});
  CreateAndRun(uninstall);
  EXPECT_TRUE(uninstall.Finished());
  const std::string end = ReadBytes(config_ / "setup-registry" / "HKEY_LOCAL_MACHINE.reg");
  EXPECT_EQ(end.rfind(odd, 0), 0u) << end;
  // The closing bracket limits the search to the header of this key. The uninstall must remove it
  // while the old lines still stand unchanged at the start.
  EXPECT_EQ(end.find("Uninstall\\T]"), std::string::npos) << end;
}

// Fixes the complete order of steps. The labels for registry and configuration file appear
// although the script has no lines for them, and the bar's maximum is 1 because a.txt has one
// byte.
TEST_F(RunTest, StepsRunInOrderAndEndWithTheFinishMessage) {
  WriteBytes(disc_ / "a.txt", "a");
  Install({"TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$", "START1=a.txt,T"});
  const std::vector<std::string> expected = {"press start",
                                             "hide main",
                                             "show copy",
                                             "progress max 1",
                                             "label コピー中です a.txt",
                                             "progress 1",
                                             "label ",
                                             "stop animation",
                                             "label レジストリ設定",
                                             "label 設定ファイル作成",
                                             "label スタートメニューに登録",
                                             "hide copy",
                                             "to front",
                                             "beep",
                                             "message インストール: インストールが終了しました",
                                             "close main"};
  // Events from building the window come before the button press and are left out. If the press
  // were missing, the list would be empty and the comparison would fail.
  const auto start = std::find(ui_.record.begin(), ui_.record.end(), "press start");
  EXPECT_EQ(std::vector<std::string>(start, ui_.record.end()), expected);
}

// Value lines go to the key opened last, so Count lands in Hop and Neg in Felo. Keywords work in
// either case, "$1F" is hexadecimal 31, and -1 is stored as 0xFFFFFFFF. The "delete" line has no
// effect and does not stop the run.
TEST_F(RunTest, RegistryLinesOpenKeysWriteValuesAndAreRecorded) {
  TMessageForm& form =
      Install({"TITLE=フェロホップ", "UNINSTALL=UNINST.INI",
               "REG1=open,HKEY_LOCAL_MACHINE\\SOFTWARE\\Felo\\Hop", "REG2=string,Path,$\\data",
               "REG3=LONG,Count,$1F", "REG4=OPEN,HKEY_CLASSES_ROOT\\Felo,note", "REG5=long,Neg,-1",
               "REG6=delete,whatever,x", "REG7=open,HKEY_LOCAL_MACHINE\\SOFTWARE\\Felo\\Hop"});
  EXPECT_TRUE(form.Finished());
  auto registry = Registry();
  // Returns a pointer into the vector it is given, or null. The key lists are therefore kept in
  // named variables; a temporary would leave the pointer dangling.
  auto find = [](const std::vector<linux_layer::RegKey>& keys, const std::string& path) {
    const auto it = std::find_if(keys.begin(), keys.end(),
                                 [&](const linux_layer::RegKey& k) { return k.path == path; });
    return it == keys.end() ? nullptr : &*it;
  };
  const auto machine = registry.Keys(RegRoot::kLocalMachine);
  const auto* hop = find(machine, "SOFTWARE\\Felo\\Hop");
  ASSERT_NE(hop, nullptr);
  ASSERT_EQ(hop->values.size(), 2u);
  EXPECT_EQ(hop->values[0].name, "Path");
  // "$" is replaced in values too, but the backslash after it stays, unlike in the paths of copied
  // files.
  EXPECT_EQ(hop->values[0].text, dest_.string() + "\\data");
  EXPECT_TRUE(hop->values[1].dword);
  EXPECT_EQ(hop->values[1].number, 31u);
  // HKEY_CLASSES_ROOT is taken as HKEY_CURRENT_USER.
  const auto user = registry.Keys(RegRoot::kCurrentUser);
  const auto* felo = find(user, "Felo");
  ASSERT_NE(felo, nullptr);
  EXPECT_EQ(felo->values.at(0).number, 0xFFFFFFFFu);
  // The installer adds this entry itself, under the script's title. The command is the
  // uninstaller's path followed by the record's path in quotes.
  const auto* entry =
      find(machine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\フェロホップ");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->values.at(0).name, "DisplayName");
  EXPECT_EQ(entry->values.at(0).text, "フェロホップ");
  EXPECT_EQ(entry->values.at(1).name, "UninstallString");
  EXPECT_EQ(entry->values.at(1).text, (data_ / "setup-uninstall" / "zeradiz2").string() + " \"" +
                                          (dest_ / "UNINST.INI").string() + "\"");
  const Profile record = Record();
  // Only "open" lines are recorded, renumbered without gaps: REG1, REG4 and REG7 become 1, 2 and
  // 3. The text after "open," is kept as written, with the original root name, and a key opened
  // twice is listed twice.
  EXPECT_EQ(record.ReadString("SETUP", "REG1", ""), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Felo\\Hop");
  EXPECT_EQ(record.ReadString("SETUP", "REG2", ""), "HKEY_CLASSES_ROOT\\Felo,note");
  EXPECT_EQ(record.ReadString("SETUP", "REG3", ""), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Felo\\Hop");
  EXPECT_FALSE(record.Read("SETUP", "REG4"));
}

// The registry comes after the files and before the configuration file, so a.txt is there and
// t.cfg is not. No answer is queued: the run reports the error, says it was stopped and closes.
TEST_F(RunTest, RegistryFailureEndsTheRunWithoutTheClosingQuestion) {
  WriteBytes(config_ / "setup-registry", "a file where the store's folder should be");
  WriteBytes(disc_ / "a.txt", "a");
  TMessageForm& form =
      Install({"TITLE=T", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$", "CFGNAME=$\\t.cfg", "CFG1=x",
               "REG1=open,HKEY_CURRENT_USER\\Software\\T"});
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{
                "box error: " + std::string(messages::kRegistryNotWritten) + "Not a directory",
                "message インストール: インストールを中止しました"}));
  EXPECT_TRUE(fs::exists(dest_ / "a.txt"));
  EXPECT_FALSE(fs::exists(dest_ / "t.cfg"));
  EXPECT_TRUE(ui_.main_closed);
  EXPECT_FALSE(form.Finished());
}

// A value line needs an open key, and an "open" line needs a key below its root; trailing
// backslashes alone do not count as one. The message ends with the text of the line at fault.
TEST_F(RunTest, RegistryLinesThePlatformRejectsStopTheRun) {
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"REG1=string,Name,v", std::string(messages::kNoOpenKey) + "string,Name,v"},
      {"REG1=long,Name,v", std::string(messages::kNoOpenKey) + "long,Name,v"},
      // An "open" line without a key would open a whole root.
      {"REG1=open", std::string(messages::kScriptUnusable) + "open"},
      {"REG1=open,HKEY_CURRENT_USER",
       std::string(messages::kScriptUnusable) + "open,HKEY_CURRENT_USER"},
      {"REG1=open,HKEY_CURRENT_USER\\\\",
       std::string(messages::kScriptUnusable) + "open,HKEY_CURRENT_USER\\\\"},
  };
  for (const auto& c : cases) {
    ui_ = ScriptedUi{};
    TMessageForm& form = Install({"TITLE=T", "UNINSTALL=UNINST.INI", c.line});
    EXPECT_EQ(ui_.Messages(),
              (std::vector<std::string>{"box error: " + c.message,
                                        "message インストール: インストールを中止しました"}));
    EXPECT_FALSE(form.Finished());
  }
  ui_ = ScriptedUi{};
  // The key opens properly here, so it is the number that fails, and the message quotes just the
  // value "ten".
  Install({"TITLE=T", "UNINSTALL=UNINST.INI", "REG1=open,HKEY_CURRENT_USER\\K", "REG2=long,N,ten"});
  EXPECT_EQ(ui_.Messages().front(), "box error: " + std::string(messages::kNotAnInteger) + "ten");
}

// Every line ends in CR LF, the last one included, "$" is replaced by the destination, and a line
// of 300 characters is neither cut nor wrapped.
TEST_F(RunTest, ConfigurationFileIsWrittenInCodePage932WithCrLfAndLongLinesWhole) {
  const std::string long_line(300, 'L');
  Install({"TITLE=T", "UNINSTALL=UNINST.INI", "CFGNAME=$\\felo.cfg", "CFG1=[フェロ]", "CFG2=DIR=$",
           "CFG3=" + long_line, "CFG4=end"});
  const std::string expected =
      Cp932("[フェロ]") + "\r\nDIR=" + dest_.string() + "\r\n" + long_line + "\r\nend\r\n";
  EXPECT_EQ(ReadBytes(dest_ / "felo.cfg"), expected);
  // The file is recorded like a copied one, so the uninstall can find it. It gets number 1 because
  // the script copies nothing else.
  EXPECT_EQ(Record().ReadString("SETUP", "COPY1", ""), (dest_ / "felo.cfg").string());
}

// A CFG line without CFGNAME has no file to go to. A written file would show up in the record as
// COPY1.
TEST_F(RunTest, NoConfigurationNameWritesNoFile) {
  Install({"TITLE=T", "UNINSTALL=UNINST.INI", "CFG1=x"});
  EXPECT_FALSE(Record().Read("SETUP", "COPY1"));
}

// The entry lies in a folder named after the shortcut inside the group's folder. The third field
// of START1 changes nothing. Exec is quoted, and Path makes the destination the working folder.
TEST_F(RunTest, ShortcutIsADesktopEntryInTheGroupAndNameFolders) {
  WriteBytes(disc_ / "felohop", "game");
  Install({"TITLE=フェロホップ", "GROUP=ゲーム", "UNINSTALL=UNINST.INI", "COPY1=felohop,$",
           "START1=felohop,フェロホップ,ignored"});
  const fs::path entry = programs_ / "ゲーム" / "フェロホップ" / "フェロホップ.desktop";
  const std::string text = ReadBytes(entry);
  EXPECT_NE(text.find("Name=フェロホップ\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Exec=\"" + (dest_ / "felohop").string() + "\"\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Path=" + dest_.string() + "\n"), std::string::npos) << text;
}

// The record is merged into an existing one: this run writes COPY1 and replaces TITLE, while COPY9
// from the old record survives.
TEST_F(RunTest, RecordHoldsTitleGroupFilesKeysAndExpandedFoldersAndKeepsOldKeys) {
  fs::create_directories(root_ / "dest");
  // An older record in the destination, in the same code page, with one key the new run overwrites
  // and one it does not touch.
  WriteBytes(root_ / "dest" / "UNINST.INI", Cp932("[SETUP]\r\nCOPY9=old\r\nTITLE=old\r\n"));
  WriteBytes(disc_ / "a.txt", "a");
  Install({"TITLE=フェロホップ", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=a.txt,$\\DATA",
           "REMOVE1=$\\DATA", "REMOVE2=$", "REG1=open,HKEY_CURRENT_USER\\K"});
  const Profile record = Record();
  EXPECT_EQ(record.ReadString("SETUP", "TITLE", ""), "フェロホップ");
  EXPECT_EQ(record.ReadString("SETUP", "GROUP", ""), "G");
  EXPECT_EQ(record.ReadString("SETUP", "COPY1", ""), (dest_ / "DATA" / "a.txt").string());
  EXPECT_EQ(record.ReadString("SETUP", "COPY9", ""), "old");
  EXPECT_EQ(record.ReadString("SETUP", "REG1", ""), "HKEY_CURRENT_USER\\K");
  // "$" is already replaced in the record, so the uninstall gets full paths and need not know the
  // destination.
  EXPECT_EQ(record.ReadString("SETUP", "REMOVE1", ""), (dest_ / "DATA").string());
  EXPECT_EQ(record.ReadString("SETUP", "REMOVE2", ""), dest_.string());
  // The record is code page 932, not UTF-8.
  EXPECT_NE(ReadBytes(dest_ / "UNINST.INI").find(Cp932("フェロホップ")), std::string::npos);
  // The uninstaller is a copy of the program itself.
  EXPECT_EQ(ReadBytes(data_ / "setup-uninstall" / "zeradiz2"), ReadBytes(disc_ / "setup"));
}

}  // namespace
}  // namespace installer::testing
