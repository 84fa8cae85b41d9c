// The checks of the start button before anything is copied.
#include <gtest/gtest.h>

#include "installer/core/messages.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

using CheckTest = InstallerTest;

// Gives the text that Messages() holds for an error box, prefix included, so the tests can compare
// whole strings.
std::string Error(const std::string& text) { return "box error: " + text; }

// A refused folder must give exactly one error box, leave the window open and put the script's
// folder back in the box. Text that is not an absolute path splits by length: "G" counts as no
// folder entered, "GAME" as a bad name.
TEST_F(CheckTest, RefusedFolderSaysWhyAndPutsTheProposedFolderBack) {
  WriteScript({"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI", "DIR=C:\\Games\\Felohop"});
  // The script's C:\Games\Felohop is shown in the box as a path below home_, since C: stands for
  // the home folder. This is the text a refusal must restore.
  const std::string proposed = (home_ / "Games" / "Felohop").string();
  const struct {
    std::string typed;
    // Set in the cases whose refusal depends on the kind of drive, because the machine running the
    // test need not have a CD-ROM, removable or network drive at those paths.
    std::optional<DriveType> drive;
    const char* message;
  } cases[] = {
      {"", std::nullopt, messages::kEnterFolder},
      {"/", std::nullopt, messages::kEnterFolder},  // shorter than 2 characters
      {"G", std::nullopt, messages::kEnterFolder},
      {"GAME", std::nullopt, messages::kBadFolderName},
      {"Games/Felohop", std::nullopt, messages::kBadFolderName},
      {"C:\\", std::nullopt, messages::kDriveRoot},  // C: is the home folder
      {home_.string(), std::nullopt, messages::kDriveRoot},
      {home_.string() + "/", std::nullopt, messages::kDriveRoot},
      {home_.string() + "/.", std::nullopt, messages::kDriveRoot},  // "." and ".." as text
      {home_.string() + "/x/..", std::nullopt, messages::kDriveRoot},
      {home_.string() + "/ゲーム/..", std::nullopt, messages::kDriveRoot},
      {"C:\\Games\\..", std::nullopt, messages::kDriveRoot},
      {"/proc", std::nullopt, messages::kDriveRoot},        // a mount point
      {"D:\\Games", std::nullopt, messages::kNotHardDisk},  // no such drive
      {"/media/cdrom/x", DriveType::kCdRom, messages::kNotHardDisk},
      {"/media/usb/x", DriveType::kRemovable, messages::kNotHardDisk},
      {"/net/share/x", DriveType::kRemote, messages::kNotHardDisk},
  };
  for (const auto& c : cases) {
    // Messages() is compared as a whole list below, so messages left from the previous case would
    // fail this one.
    ui_ = ScriptedUi{};
    ui_.actions = {ScriptedUi::TypeFolder(c.typed), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    // Settings on system_ go between MakeForm and CreateAndRun, as in the other tests here, so
    // that they are in place when the form runs.
    system_->drive_type = c.drive;
    CreateAndRun(form);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{Error(c.message)})) << c.typed;
    EXPECT_EQ(ui_.dir_edit, proposed) << c.typed;
    EXPECT_FALSE(ui_.main_closed) << c.typed;
    // The state keeps the folder in the script's own drive form although the box shows the Linux
    // path. The refused text must not have reached it.
    EXPECT_EQ(form.state().DestDir, "C:\\Games\\Felohop");
  }
}

// Acceptance shows indirectly: the program gets as far as asking whether to create the folder. The
// answer no stops it there, so neither folder is made.
TEST_F(CheckTest, FolderBoxAcceptsAbsolutePathsAndDriveForms) {
  WriteScript({"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI"});
  for (const std::string& typed : {(root_ / "dest").string(), std::string("C:\\Games\\Felo")}) {
    ui_ = ScriptedUi{};
    ui_.answers = {BoxAnswer::kNo};  // the folder does not exist: do not make it
    ui_.actions = {ScriptedUi::TypeFolder(typed), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    CreateAndRun(form);
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"box confirmation: " +
                                                        std::string(messages::kCreateFolder)}))
        << typed;
    // The accepted text is stored as typed; "C:\Games\Felo" is not turned into a path below the
    // home folder here.
    EXPECT_EQ(form.state().DestDir, typed);
  }
}

// Free space equal to the wanted size is enough and one byte less is not. 4096 MiB is 4294967296
// bytes, one more than 32 bits can hold; cut to 32 bits it would be 0, and the case with one byte
// too few would wrongly pass.
TEST_F(CheckTest, FreeSpaceIsComparedWithTheWholeSizeIn64Bits) {
  // The 64-bit type makes products such as 4096 * kMiB come out in 64 bits too; in 32 bits they
  // would wrap.
  constexpr std::uint64_t kMiB = 1048576;
  const struct {
    int size_mb;
    std::uint64_t free;
    bool passes;
  } cases[] = {
      {0, 0, true},
      {50, 50 * kMiB, true},
      {50, 50 * kMiB - 1, false},
      {500, 400 * kMiB, false},  // 400 MiB free is no longer always enough
      {500, 500 * kMiB, true},
      {4096, 4096 * kMiB - 1, false},  // past 32 bits
      {4096, 5000 * kMiB, true},
      {2047, 0, false},
  };
  for (const auto& c : cases) {
    WriteScript(
        {"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI", "SIZE=" + std::to_string(c.size_mb)});
    ui_ = ScriptedUi{};
    // Meant for the question about creating the folder, which a round reaches when the space check
    // passes. Saying no also keeps the folder missing, so the same question comes up in later
    // rounds.
    ui_.answers = {BoxAnswer::kNo};
    const std::string typed = (root_ / "dest").string();
    ui_.actions = {ScriptedUi::TypeFolder(typed), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    system_->free_bytes = c.free;
    CreateAndRun(form);
    ASSERT_FALSE(ui_.Messages().empty());
    // The first message tells the two outcomes apart: the question about the folder means the
    // space check let the run through, the error box means it did not.
    const std::string first = ui_.Messages().front();
    if (c.passes) {
      EXPECT_EQ(first, "box confirmation: " + std::string(messages::kCreateFolder)) << c.size_mb;
    } else {
      EXPECT_EQ(first, Error("ドライブの空き容量が足りません\n空きが" + std::to_string(c.size_mb) +
                             "MBytes必要です"))
          << c.size_mb << " " << c.free;
      EXPECT_EQ(ui_.dir_edit, typed);  // the folder box keeps what was typed
      EXPECT_FALSE(ui_.main_closed);
    }
  }
}

TEST_F(CheckTest, MissingFolderIsMadeWithItsParentsOnYesAndNoEndsTheProgram) {
  WriteScript({"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI"});
  // None of the three folders exists yet, so a yes has to make the parents as well.
  const fs::path dest = root_ / "a" / "b" / "c";
  // No comes first on purpose: after a yes the folder would stay on disk, and the check that no
  // leaves it missing would fail.
  for (BoxAnswer answer : {BoxAnswer::kNo, BoxAnswer::kYes}) {
    ui_ = ScriptedUi{};
    ui_.answers = {answer};
    ui_.actions = {ScriptedUi::TypeFolder(dest.string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    CreateAndRun(form);
    EXPECT_EQ(fs::is_directory(dest), answer == BoxAnswer::kYes);
    // The window closes after either answer, so Finished() is what separates a completed install
    // from a declined one.
    EXPECT_TRUE(ui_.main_closed);
    EXPECT_EQ(form.Finished(), answer == BoxAnswer::kYes);
  }
}

// No answer is queued, and the finish message must be the sole message, which proves that the
// question about the folder was not asked.
TEST_F(CheckTest, UnattendedRunMakesTheMissingFolderWithoutAsking) {
  WriteScript({"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI"});
  const fs::path dest = root_ / "silent" / "dest";
  ui_.actions = {ScriptedUi::TypeFolder(dest.string()), ScriptedUi::PressStart()};
  TMessageForm& form = MakeForm("setup", {}, /*unattended=*/true);
  CreateAndRun(form);
  EXPECT_TRUE(fs::is_directory(dest));
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{"message インストール: インストールが終了しました"}));
}

// The script needs 7 and the system reports 6. Yes launches the DirectX setup from the source, no
// launches nothing and says that the install was stopped; both close the program without
// installing.
TEST_F(CheckTest, OldDirectXOffersItsSetupAndEndsEitherWay) {
  WriteScript({"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI", "DIRECTX=7"});
  // With the folder already there, no question about creating it comes up, and the single queued
  // answer goes to the DirectX offer.
  fs::create_directories(root_ / "dest");
  const struct {
    std::string root;
    BoxAnswer answer;
    std::vector<std::string> launched;
    bool aborted_message;
  } cases[] = {
      {"Q", BoxAnswer::kYes, {"Q:\\DIRECTX\\DXSETUP.EXE"}, false},
      {"\\\\srv\\cd", BoxAnswer::kYes, {"\\\\srv\\cd\\DIRECTX\\DXSETUP.EXE"}, false},
      {"Q", BoxAnswer::kNo, {}, true},
  };
  for (const auto& c : cases) {
    ui_ = ScriptedUi{};
    ui_.answers = {c.answer};
    ui_.actions = {ScriptedUi::TypeFolder((root_ / "dest").string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    system_->directx = 6;
    // The launched path depends on the form of the root: the letter "Q" becomes
    // "Q:\DIRECTX\DXSETUP.EXE", while a network root such as "\\srv\cd" gets no colon.
    system_->source = SourceLocation{c.root, false};
    CreateAndRun(form);
    std::vector<std::string> expected = {"box confirmation: " +
                                         std::string(messages::kOfferDirectX)};
    if (c.aborted_message) expected.push_back("message インストール: インストールを中止しました");
    EXPECT_EQ(ui_.Messages(), expected);
    EXPECT_EQ(system_->launched, c.launched);
    EXPECT_TRUE(ui_.main_closed);
    EXPECT_FALSE(fs::exists(root_ / "dest" / "UNINST.INI"));
  }
}

// Covers no need at all, an equal version and a newer one. No answer is queued; reaching the end
// of the install is the evidence.
TEST_F(CheckTest, DirectXIsNotOfferedWhenTheSystemHasItOrNoneIsNeeded) {
  const struct { int need, have; } cases[] = {{0, 0}, {7, 7}, {7, 8}};
  for (const auto& c : cases) {
    WriteScript(
        {"[SETUP]", "TITLE=T", "UNINSTALL=UNINST.INI", "DIRECTX=" + std::to_string(c.need)});
    fs::create_directories(root_ / "dest");
    ui_ = ScriptedUi{};
    ui_.actions = {ScriptedUi::TypeFolder((root_ / "dest").string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm();
    system_->directx = c.have;
    CreateAndRun(form);
    EXPECT_TRUE(form.Finished()) << c.need << " " << c.have;
  }
}

// Sets up disc files with awkward names next to user files that a badly read record would point
// to. Tests call Install first and then look at the messages and the disk.
class RecordableTest : public InstallerTest {
 protected:
  // Installs unattended into `dest` from a disc folder holding one file of
  // this name, beside the user's own files "notes" and "save".
  TMessageForm& Install(const fs::path& dest, const std::string& disc_name) {
    // Clearing both folders lets a test call this in a loop: the copy line finds just the file of
    // this round, and the user's files start intact.
    fs::remove_all(disc_ / "files");
    WriteBytes(disc_ / "files" / disc_name, "the product's");
    fs::remove_all(root_ / "mine");
    WriteBytes(root_ / "mine" / "notes", "mine");
    WriteBytes(root_ / "mine" / "save", "mine");
    // GROUP and START1 ask for a shortcut, so a run that went too far would leave something in
    // programs_. REMOVE1=$ has the uninstall take the destination folder away.
    WriteScript({"[SETUP]", "TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=files\\*.*,$",
                 "START1=x,T", "REMOVE1=$"});
    ui_ = ScriptedUi{};
    ui_.actions = {ScriptedUi::TypeFolder(dest.string()), ScriptedUi::PressStart()};
    TMessageForm& form = MakeForm("setup", {}, /*unattended=*/true);
    CreateAndRun(form);
    return form;
  }
  // Looks at the places an install writes to: the record, the registry store, the shortcuts and
  // the uninstaller's copy. Whole folders must be missing, so it cannot follow a successful
  // install in the same test.
  void ExpectNothingWritten(const std::string& what) {
    EXPECT_EQ(ReadBytes(root_ / "mine" / "notes"), "mine") << what;
    EXPECT_EQ(ReadBytes(root_ / "mine" / "save"), "mine") << what;
    EXPECT_FALSE(fs::exists(root_ / "mine" / "UNINST.INI")) << what;
    EXPECT_FALSE(fs::exists(config_ / "setup-registry")) << what;
    EXPECT_FALSE(fs::exists(programs_)) << what;
    EXPECT_FALSE(fs::exists(data_ / "setup-uninstall")) << what;
  }
};

TEST_F(RecordableTest, NamesTheRecordWouldReadBackAsAnotherAreRefusedBeforeAnythingIsWritten) {
  // Read back trimmed or cut at the line break, such a name would make the
  // uninstall delete the user's "notes" or "save" and leave the product's file.
  const fs::path dest = root_ / "mine";
  // "notes " trimmed gives "notes", and "save\ngame" cut at the line break gives "save", both
  // files of the user. A backslash is legal in a Linux file name but separates folders in scripts.
  for (const std::string name :
       {"notes ", "notes\t", "save\ngame", "save\r", "bell\x07", "back\\slash"}) {
    TMessageForm& form = Install(dest, name);
    EXPECT_EQ(
        ui_.Messages(),
        (std::vector<std::string>{Error(messages::kNameNotRecordable + (dest / name).string())}))
        << name;
    EXPECT_FALSE(form.Finished()) << name;
    // Unlike a refused folder, which leaves the window open for another try, this refusal ends the
    // program.
    EXPECT_TRUE(ui_.main_closed) << name;
    EXPECT_FALSE(fs::exists(dest / name)) << name;
    ExpectNothingWritten(name);
  }
}

// The file name "game" is harmless here, but REMOVE1=$ records the folder itself, and "dest "
// trimmed would read back as "dest". The message therefore names the folder, not a file.
TEST_F(RecordableTest, DestinationEndingInASpaceIsRefusedBeforeItIsMade) {
  const fs::path dest = root_ / "dest ";
  TMessageForm& form = Install(dest, "game");
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{Error(messages::kNameNotRecordable + dest.string())}));
  EXPECT_FALSE(form.Finished());
  EXPECT_FALSE(fs::exists(dest));
  ExpectNothingWritten("dest ");
}

TEST_F(RecordableTest, NamesThatReadBackAsWrittenAreInstalledAndRemoved) {
  const fs::path dest = root_ / "dest";
  // A leading space or a pair of quotes does no harm because the recorded value is the full path:
  // it starts with the destination, so the odd characters are not at its start.
  for (const std::string name : {" lead", "mid dle", "\"quoted\"", "'single'", "ゲーム ①"}) {
    fs::remove_all(dest);
    ASSERT_TRUE(Install(dest, name).Finished()) << name;
    EXPECT_EQ(ReadBytes(dest / name), "the product's") << name;
    ui_ = ScriptedUi{};
    // The uninstall runs through the same form class, given the path of the installed copy as
    // program and the record's path as argument.
    TMessageForm& uninstall = MakeForm((data_ / "setup-uninstall" / "zeradiz2").string(),
                                       {(dest / "UNINST.INI").string()}, true);
    CreateAndRun(uninstall);
    EXPECT_TRUE(uninstall.Finished()) << name;
    EXPECT_FALSE(fs::exists(dest)) << name;
  }
}

// Neither copy line finds a file, so the run is refused with the disc folder named. Scripts
// without copy lines still finish in other tests, and a single line without a match is accepted as
// long as another finds something.
TEST_F(CheckTest, ScriptWhoseCopyLinesFindNoFileIsRefusedBeforeAnythingIsWritten) {
  WriteScript({"[SETUP]", "TITLE=T", "GROUP=G", "UNINSTALL=UNINST.INI", "COPY1=game,$",
               "COPY2=data\\*.*,$\\DATA", "START1=game,T"});
  const fs::path dest = root_ / "dest";
  ui_.actions = {ScriptedUi::TypeFolder(dest.string()), ScriptedUi::PressStart()};
  TMessageForm& form = MakeForm("setup", {}, /*unattended=*/true);
  CreateAndRun(form);
  EXPECT_EQ(ui_.Messages(),
            (std::vector<std::string>{Error(messages::kNothingToCopy + disc_.string())}));
  EXPECT_FALSE(form.Finished());
  EXPECT_FALSE(fs::exists(dest));
  EXPECT_FALSE(fs::exists(programs_));
}

}  // namespace
}  // namespace installer::testing
