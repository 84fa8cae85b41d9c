// The Linux layer on its own: path mapping, mount classification, the
// registry store, desktop entries, file search and code page 932.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "installer/linux/codepage.h"
#include "installer/linux/desktop_entry.h"
#include "installer/linux/file_ops.h"
#include "installer/linux/mounts.h"
#include "installer/linux/path_map.h"
#include "installer/linux/registry_store.h"
#include "installer/tests/fixture.h"

namespace installer::testing {
namespace {

using namespace linux_layer;

// The map takes a home folder for C: and a disc folder for paths that start with a backslash but
// name no drive. Slashes doubled by joining collapse and a trailing one goes, so "/home/u/" gives
// "/home/u" for "C:\", while a lone "/" stays the root. An unknown drive yields empty text, which
// a caller must not take for a usable path.
TEST(PathMapTest, WindowsValuesBecomeLinuxPaths) {
  const PathMap map("/home/u/", "/media/cd");
  const struct {
    std::string path, native;
  } cases[] = {
      {"C:\\Games\\Felohop", "/home/u/Games/Felohop"},
      {"c:\\x", "/home/u/x"},
      {"C:\\", "/home/u"},
      {"C:", "/home/u"},
      {"D:\\Games", ""},  // no such drive
      {"\\DIRECTX\\DXSETUP.EXE", "/media/cd/DIRECTX/DXSETUP.EXE"},
      {"\\\\felohop", "/media/cd/felohop"},  // SRC "\" joined with "\"
      {"/media/cd\\assets\\bg", "/media/cd/assets/bg"},
      {"/home/u/G/\\x", "/home/u/G/x"},
      {"/", "/"},
      {"rel\\a", "rel/a"},
  };
  // A relative path stays relative and a native path may be mixed with backslashes:
  // "/media/cd\assets\bg" only has its separators turned round, with no folder put in front.
  for (const auto& c : cases) EXPECT_EQ(map.ToNative(c.path), c.native) << c.path;
}

TEST(MountsTest, ParsesMountInfoAndFindsTheDeepestMount) {
  // The lines differ where a simple split would slip. "\040" is the table's octal escape for a
  // space, and "shared:5" is an optional field that the other lines lack, so the filesystem type
  // has to be found after the lone "-" and not by counting fields from the start.
  const auto mounts = ParseMountInfo(
      "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
      "23 22 0:40 / /media/my\\040cd ro - iso9660 /dev/sr0 ro\n"
      "24 22 0:41 / /net/share rw shared:5 - nfs4 srv:/x rw\n"
      "25 22 8:17 / /media/usb rw - vfat /dev/sdb1 rw\n");
  ASSERT_EQ(mounts.size(), 4u);
  EXPECT_EQ(mounts[1].mount_point, "/media/my cd");
  EXPECT_EQ(mounts[2].fs_type, "nfs4");
  // The pair "8:17" is the device number, which ClassifyMount later looks up under /sys.
  EXPECT_EQ(mounts[3].major, 8u);
  EXPECT_EQ(mounts[3].minor, 17u);
  EXPECT_EQ(MountOf(mounts, "/media/my cd/x")->fs_type, "iso9660");
  // "/media/usbstick" begins with the letters of "/media/usb" but does not lie below it. Comparing
  // bare prefixes would answer vfat; matching whole path components falls back to "/" and answers
  // ext4.
  EXPECT_EQ(MountOf(mounts, "/media/usbstick")->fs_type, "ext4");
  EXPECT_EQ(MountOf(mounts, "/net/share")->fs_type, "nfs4");
}

TEST(MountsTest, ClassifiesRemoteOpticalRemovableAndFixed) {
  // A fake /sys: sda is a fixed disk, sdb a removable one, sr0 an optical drive.
  const fs::path sys =
      fs::temp_directory_path() / ("felohop-setup-test-fake-sys-" + std::to_string(::getpid()));
  // A leftover tree would make the symlink calls below throw, since they do not replace an
  // existing name.
  fs::remove_all(sys);
  const fs::path block = sys / "devices" / "block";
  // The removable flag belongs to the whole disk, not the partition. For device 8:17 the link
  // leads to sdb/sdb1, which has a "partition" file but no flag, so the answer "1" comes from the
  // folder above, sdb.
  WriteBytes(block / "sda" / "removable", "0\n");
  WriteBytes(block / "sda" / "sda1" / "partition", "1\n");
  WriteBytes(block / "sdb" / "removable", "1\n");
  WriteBytes(block / "sdb" / "sdb1" / "partition", "1\n");
  // The optical drive also says it is removable, yet the cases expect kCdRom, so the test for an
  // optical drive has to win over this flag.
  WriteBytes(block / "sr0" / "removable", "1\n");
  fs::create_directories(sys / "dev" / "block");
  fs::create_directory_symlink(block / "sda" / "sda1", sys / "dev" / "block" / "8:1");
  fs::create_directory_symlink(block / "sdb" / "sdb1", sys / "dev" / "block" / "8:17");
  fs::create_directory_symlink(block / "sr0", sys / "dev" / "block" / "11:0");
  // Either the filesystem type or the device can settle a case. The loop device 7:0 has no entry
  // in the fake tree and is a CD-ROM by its iso9660 type alone; ext2 on sr0 is one by its device
  // alone. Major number 0 means no block device, so for those the type decides: cifs and sshfs are
  // remote, tmpfs and overlay count as fixed.
  const struct {
    Mount mount;
    DriveType type;
  } cases[] = {
      {{"/", "ext4", "/dev/sda1", 8, 1}, DriveType::kFixed},
      {{"/media/usb", "vfat", "/dev/sdb1", 8, 17}, DriveType::kRemovable},
      {{"/media/cd", "udf", "/dev/sr0", 11, 0}, DriveType::kCdRom},
      {{"/media/cd", "iso9660", "/dev/loop0", 7, 0}, DriveType::kCdRom},
      {{"/home/u/iso", "fuse.fuseiso", "fuseiso", 0, 41}, DriveType::kCdRom},
      {{"/media/dvd", "ext2", "/dev/sr0", 11, 0}, DriveType::kCdRom},
      {{"/net", "cifs", "//srv/x", 0, 50}, DriveType::kRemote},
      {{"/net", "fuse.sshfs", "u@h:", 0, 51}, DriveType::kRemote},
      {{"/tmp", "tmpfs", "tmpfs", 0, 30}, DriveType::kFixed},
      {{"/", "overlay", "overlay", 0, 31}, DriveType::kFixed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyMount(c.mount, sys.string()), c.type) << c.mount.mount_point;
  }
  fs::remove_all(sys);
}

// Each test starts without the folder, so the store has to cope with one that does not exist yet.
// The process id in the name keeps test programs running side by side apart.
class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() / ("felohop-setup-test-registry-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(RegistryStoreTest, KeysValuesAndEscapesSurviveTheFile) {
  RegistryStore store(folder_.string());
  EXPECT_FALSE(store.SetString(RegRoot::kCurrentUser, "Software\\Felo", "a", "b"));  // no key yet
  ASSERT_TRUE(store.CreateKey(RegRoot::kCurrentUser, "Software\\Felo"));
  // Key names match without regard to case, but the spelling given at creation is the one kept and
  // written to the file.
  ASSERT_TRUE(store.SetString(RegRoot::kCurrentUser, "software\\felo", "Path",
                              "C:\\Games \"Felo\" フェロ"));
  ASSERT_TRUE(store.SetDword(RegRoot::kCurrentUser, "Software\\Felo", "Count", 0xDEADBEEF));
  // The same holds for value names: "count" overwrites "Count", so the file below shows one line
  // with the first spelling and 00000005, not 0xDEADBEEF.
  ASSERT_TRUE(store.SetDword(RegRoot::kCurrentUser, "Software\\Felo", "count", 5));
  EXPECT_FALSE(fs::exists(folder_ / "HKEY_CURRENT_USER.reg"));  // written once, by the flush
  ASSERT_TRUE(store.Flush());
  // Creating "Software\Felo" also made its parent "Software", which is written first as a key of
  // its own. Backslashes and quotes inside text are escaped, and a number takes eight hexadecimal
  // digits.
  EXPECT_EQ(ReadBytes(folder_ / "HKEY_CURRENT_USER.reg"),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\Felo]\n"
            "\"Path\"=\"C:\\\\Games \\\"Felo\\\" フェロ\"\n\"Count\"=dword:00000005\n");
  // A second store reads the file back, so these checks do not lean on what the first one holds in
  // memory. Index 0 is the parent "Software", which has no values; Felo is index 1.
  const auto keys = RegistryStore(folder_.string()).Keys(RegRoot::kCurrentUser);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].values[0].text, "C:\\Games \"Felo\" フェロ");
  EXPECT_EQ(keys[1].values[1].number, 5u);
  // A root that got no change gets no file.
  EXPECT_FALSE(fs::exists(folder_ / "HKEY_LOCAL_MACHINE.reg"));
}

TEST_F(RegistryStoreTest, DeleteTreeTakesSubkeysButNotNeighboursAndFailsWhenMissing) {
  RegistryStore store(folder_.string());
  // These calls also create the parents A and A\B. Deleting A\B must then take A\B, A\B\C and
  // A\B\D, but leave A\BX, which only shares its first letters.
  for (const char* key : {"A\\B\\C", "A\\B\\D", "A\\BX", "E"}) {
    ASSERT_TRUE(store.CreateKey(RegRoot::kLocalMachine, key));
  }
  EXPECT_TRUE(store.DeleteTree(RegRoot::kLocalMachine, "a\\b"));
  // The tree is already gone, and a missing key counts as failure, not as success with nothing to
  // do.
  EXPECT_FALSE(store.DeleteTree(RegRoot::kLocalMachine, "A\\B"));
  EXPECT_FALSE(store.DeleteTree(RegRoot::kLocalMachine, ""));
  std::vector<std::string> left;
  for (const auto& k : store.Keys(RegRoot::kLocalMachine)) left.push_back(k.path);
  EXPECT_EQ(left, (std::vector<std::string>{"A", "A\\BX", "E"}));
}

TEST(RegFileTest, ReadingAndWritingAgainGivesTheSameBytes) {
  // The samples mix what the parser understands with what it does not: both kinds of line end, a
  // last line without one, numbers with no digits, a wrong digit or nine digits, broken headers,
  // and a hex value continued on a second line. All of it must come back byte for byte, or a flush
  // would damage entries written by other programs.
  const std::string texts[] = {
      "",
      "REGEDIT4\n",
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"y\"\r\n",
      "[HKEY_CURRENT_USER\\A]\n\"x\"=dword:\n\"y\"=dword:0000000G\n\"z\"=dword:123456789",
      "junk\n[[]]\n[\n]\n@=\"\\\"\"\n\"a\"=\"b\" trailing\n\n\n",
      "[HKEY_CURRENT_USER]\n\"q\"=hex:00,\\\n  01\n\"open\n",
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(RegFile::Parse(text, "HKEY_CURRENT_USER").Text(), text) << text;
  }
}

TEST(RegFileTest, OnlyTextAndDwordValuesAreUnderstoodAndOtherLinesStayWhereTheyAre) {
  const std::string text =
      "REGEDIT4\r\n; note\r\n\r\n[HKEY_CURRENT_USER\\Software\\Felo]\r\n"
      "\"empty\"=dword:\r\n\"long\"=dword:123456789\r\n\"bytes\"=hex:01,02\r\n"
      "\"ok\"=dword:0000001f\r\n\"name\"=\"v\"\r\nsomething else\r\n\r\n"
      "[HKEY_CURRENT_USER\\Other]\r\n";
  RegFile file = RegFile::Parse(text, "HKEY_CURRENT_USER");
  const auto keys = file.Keys();
  ASSERT_EQ(keys.size(), 2u);
  // Five lines look like values, but only two count: "empty" has no digits, "long" has nine where
  // eight is the limit, and "bytes" is of another type.
  ASSERT_EQ(keys[0].values.size(), 2u);
  EXPECT_EQ(keys[0].values[0].name, "ok");
  EXPECT_EQ(keys[0].values[0].number, 31u);
  EXPECT_EQ(keys[0].values[1].text, "v");
  // A new value goes after the key's last line; a changed one stays in its place.
  ASSERT_TRUE(file.SetValue("software\\felo", {"new", false, "n", 0}));
  // The name "OK" finds "ok" and leaves its spelling alone; only the number changes, from 0000001f
  // to 00000002.
  ASSERT_TRUE(file.SetValue("Software\\Felo", {"OK", true, {}, 2}));
  // The added line takes the file's own CRLF ending and goes above the blank line that parts the
  // two keys, so it still belongs to Felo and the layout holds.
  EXPECT_EQ(file.Text(),
            "REGEDIT4\r\n; note\r\n\r\n[HKEY_CURRENT_USER\\Software\\Felo]\r\n"
            "\"empty\"=dword:\r\n\"long\"=dword:123456789\r\n\"bytes\"=hex:01,02\r\n"
            "\"ok\"=dword:00000002\r\n\"name\"=\"v\"\r\nsomething else\r\n\"new\"=\"n\"\r\n\r\n"
            "[HKEY_CURRENT_USER\\Other]\r\n");
  EXPECT_TRUE(file.DeleteTree("Other"));
  EXPECT_FALSE(file.DeleteTree(""));
  EXPECT_EQ(file.Text().find("Other"), std::string::npos);
}

TEST(DesktopEntryTest, ExecQuotesThePathAndEscapesReservedCharacters) {
  // Inside the quotes a backslash goes before the dollar sign, backquote, double quote and
  // backslash. A percent sign is doubled instead, because Exec values use it to start a field
  // code: "100%" becomes "100%%". A space needs nothing beyond the quotes.
  const struct {
    std::string path, exec;
  } cases[] = {
      {"/home/u/Games/Felohop/felohop", "\"/home/u/Games/Felohop/felohop\""},
      {"/home/u/My Games/felo", "\"/home/u/My Games/felo\""},
      {"/a/$x`y\"z", "\"/a/\\$x\\`y\\\"z\""},
      {"/a/100%", "\"/a/100%%\""},
      {"/a\\b", "\"/a\\\\b\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExecArgument(c.path), c.exec) << c.path;
  // The Exec value is escaped once more as a string value.
  EXPECT_NE(DesktopEntryText("n", "/a\\b", "/a").find("Exec=\"/a\\\\\\\\b\"\n"), std::string::npos);
}

TEST(CodePageTest, Cp932RoundTripAndRejection) {
  // The text covers two-byte and half-width katakana, a full-width tilde, which converters are
  // known to map differently, and a circled digit, which plain Shift_JIS lacks and code page 932
  // has.
  const std::string text = "フェロホップ ｴﾗｰ ～ ①";
  const auto bytes = Utf8ToCp932(text);
  ASSERT_TRUE(bytes.has_value());
  // The second byte of this character is the ASCII letter t, so code page 932 text cannot be
  // searched byte by byte for ASCII characters. The escape ends before the t, which is not a
  // hexadecimal digit.
  EXPECT_EQ(bytes->substr(0, 2), "\x83t");  // フ
  EXPECT_EQ(Cp932ToUtf8(*bytes), text);
  // A character the code page lacks makes the whole conversion fail instead of being replaced by a
  // question mark.
  EXPECT_FALSE(Utf8ToCp932("emoji \xF0\x9F\x98\x80").has_value());
  EXPECT_FALSE(Cp932ToUtf8("\x83").has_value());  // a lead byte alone
}

TEST(MountsTest, ClassifiesByFilesystemMagicWhenTheTableLacksTheFolder) {
  // The magic number tells less than the mount table. There "fuse.sshfs" is known to be remote,
  // while here every FUSE filesystem has one number and counts as fixed, as an unknown one does.
  const struct {
    unsigned long magic;
    DriveType type;
  } cases[] = {
      {0xEF53, DriveType::kFixed},       // ext4
      {0x01021994, DriveType::kFixed},   // tmpfs
      {0x794C7630, DriveType::kFixed},   // overlay
      {0x65735546, DriveType::kFixed},   // FUSE: local or not, it cannot say
      {0x12345678, DriveType::kFixed},   // unknown kind
      {0x6969, DriveType::kRemote},      // NFS
      {0xFF534D42, DriveType::kRemote},  // CIFS
      {0xFE534D42, DriveType::kRemote},  // SMB2
      {0x01021997, DriveType::kRemote},  // 9P
      {0x9660, DriveType::kCdRom},       // ISO 9660
      {0x15013346, DriveType::kCdRom},   // UDF
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyFsMagic(c.magic), c.type) << std::hex << c.magic;
}

class FileOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("felohop-setup-test-file-ops-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    WriteBytes(root_ / "top" / "DATA" / "a.bmp", "a");
    WriteBytes(root_ / "top" / "full" / "keep.txt", "k");
    fs::create_directories(root_ / "top" / "empty");
    // This file has the same name as the one in DATA, so code that follows LINK finds a file it
    // could delete or overwrite. Its text shows afterwards whether that happened.
    WriteBytes(root_ / "elsewhere" / "a.bmp", "not the product's");
    fs::create_directory_symlink(root_ / "elsewhere", root_ / "top" / "LINK");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(FileOpsTest, UnlinkBelowNeverEntersALinkAndSaysWhatBecameOfThePath) {
  const std::string top = (root_ / "top").string();
  // The rows run in order on one tree, and later ones rely on earlier ones: the first removes
  // a.bmp, so the second finds it gone, and LINK is removed as a file only after the rows that
  // need it in place. The last row climbs out of the top folder with ".." and is refused, although
  // the file it names exists.
  const struct {
    std::string path;
    bool folder;
    Removal removal;
  } cases[] = {
      {"DATA/a.bmp", false, Removal::kRemoved},
      {"DATA/a.bmp", false, Removal::kAlreadyGone},
      {"gone/a.bmp", false, Removal::kAlreadyGone},
      {"LINK/a.bmp", false, Removal::kThroughLink},  // a link on the way
      {"LINK", true, Removal::kThroughLink},         // a folder that is a link
      {"full", true, Removal::kNotEmpty},
      {"empty", true, Removal::kRemoved},
      {"DATA", false, Removal::kAlreadyGone},  // no file of that name: a folder
      {"LINK", false, Removal::kRemoved},      // a file that is a link goes as the link
      {"../elsewhere/a.bmp", false, Removal::kFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnlinkBelow(top, top + "/" + c.path, c.folder).removal, c.removal) << c.path;
  }
  EXPECT_EQ(ReadBytes(root_ / "elsewhere" / "a.bmp"), "not the product's");
  EXPECT_TRUE(fs::exists(root_ / "top" / "full" / "keep.txt"));
}

TEST_F(FileOpsTest, AtomicReplaceNeverWritesThroughAStaleTemporaryFile) {
  // A link planted where the temporary file goes (or left by a stopped run)
  // is replaced, never followed.
  const fs::path record = root_ / "top" / "UNINST.INI";
  WriteBytes(record, "old");
  // If the write opened this name and followed the link, "new" would land in the file elsewhere.
  fs::create_symlink(root_ / "elsewhere" / "a.bmp", record.string() + kTemporarySuffix);
  ASSERT_EQ(WriteAtomically(record.string(), "new", 0644), 0);
  EXPECT_EQ(ReadBytes(record), "new");
  EXPECT_EQ(ReadBytes(root_ / "elsewhere" / "a.bmp"), "not the product's");
  // symlink_status looks at the link itself; a plain exists would follow it and miss a dangling
  // one.
  EXPECT_FALSE(fs::exists(fs::symlink_status(record.string() + kTemporarySuffix)));
  // A copy keeps the source's permissions and every byte.
  const fs::path program = root_ / "setup";
  // 3 << 20 is 3145728 bytes, so a copy cut short shows in the size check.
  WriteBytes(program, std::string(3 << 20, 'x'));
  fs::permissions(program, fs::perms::owner_all);
  ASSERT_EQ(CopyAtomically(program.string(), (root_ / "zeradiz2").string()), 0);
  EXPECT_EQ(ReadBytes(root_ / "zeradiz2").size(), std::size_t{3} << 20);
  // Without the execute bit the copied program could not be started.
  EXPECT_NE(fs::status(root_ / "zeradiz2").permissions() & fs::perms::owner_exec, fs::perms::none);
  // A source that is not there leaves the old copy whole.
  EXPECT_EQ(CopyAtomically((root_ / "missing").string(), (root_ / "zeradiz2").string()), ENOENT);
  EXPECT_EQ(ReadBytes(root_ / "zeradiz2").size(), std::size_t{3} << 20);
}

TEST(LinuxPlacesTest, HomeFolderIsTakenOnlyFromAnAbsoluteHome) {
  // Without a home folder (root from cron or a service) C: would be the
  // filesystem's root: the places then have no home, which the programs refuse.
  const char* saved = std::getenv("HOME");
  // The text is copied because the setenv and unsetenv calls below may invalidate the pointer that
  // getenv returned.
  const std::string kept = saved != nullptr ? saved : "";
  const struct {
    const char* home;  // nullptr: unset
    std::string expected;
  } cases[] = {{nullptr, ""}, {"", ""}, {"relative/home", ""}, {"/home/u", "/home/u"}};
  for (const auto& c : cases) {
    if (c.home == nullptr) {
      ::unsetenv("HOME");
    } else {
      ::setenv("HOME", c.home, 1);
    }
    EXPECT_EQ(LinuxPlaces::FromEnvironment().home, c.expected) << (c.home ? c.home : "unset");
  }
  // The environment belongs to the whole process, so later tests would see the last value set
  // here. An unset HOME is unset again and not left empty.
  if (saved != nullptr) {
    ::setenv("HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}

using LinuxSystemTest = InstallerTest;

// A chroot whose root is not a mount point sees a mount table without "/":
// folders are then classified by statfs, and a local one is a fixed disk.
TEST_F(LinuxSystemTest, FolderMissingFromTheMountTableIsAFixedDisk) {
  fs::create_directories(root_ / "share");
  WriteBytes(root_ / "mountinfo",
             "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
             "40 1 0:50 / " +
                 (root_ / "share").string() + " rw - nfs4 srv:/x rw\n");
  linux_layer::LinuxPlaces places;
  places.home = home_.string();
  places.data_home = data_.string();
  places.config_home = config_.string();
  places.mountinfo = (root_ / "mountinfo").string();
  linux_layer::LinuxSystem system(places);
  // The folder does not exist, so the answer has to come from the nearest parent that does.
  EXPECT_EQ(system.GetDriveType((root_ / "not" / "yet").string()), DriveType::kFixed);
  EXPECT_EQ(system.GetDriveType("C:\\Games"), DriveType::kFixed);
  // The folder really lies on the local disk, but the table names an nfs4 mount above it. Getting
  // kRemote shows that the table is asked first and statfs only when it has no match.
  EXPECT_EQ(system.GetDriveType((root_ / "share" / "x").string()), DriveType::kRemote);
}

TEST_F(LinuxSystemTest, FindFilesMatchesLikeWindowsAndMarksHiddenFiles) {
  WriteBytes(root_ / "f" / "README", "r");
  WriteBytes(root_ / "f" / "a.BMP", "bmp");
  WriteBytes(root_ / "f" / ".dot", "d");
  fs::create_directories(root_ / "f" / "sub");
  MakeForm();
  auto names = [&](const std::string& pattern) {
    std::vector<std::string> out;
    for (const FoundFile& f : system_->FindFiles(pattern)) {
      out.push_back(f.name + (f.directory ? "/" : "") + (f.hidden ? "(h)" : ""));
    }
    return out;
  };
  const std::string f = (root_ / "f").string();
  // As on Windows, "*.*" also matches README, which has no dot, and the list includes "." and
  // "..", so a caller that walks into folders must skip those two. Capitals sort before small
  // letters.
  EXPECT_EQ(names(f + "\\*.*"),
            (std::vector<std::string>{"./", "../", ".dot(h)", "README", "a.BMP", "sub/"}));
  EXPECT_EQ(names(f + "\\*.bmp"), (std::vector<std::string>{"a.BMP"}));
  EXPECT_EQ(names(f + "\\README"), (std::vector<std::string>{"README"}));
  // A missing file and, below, a missing folder both give an empty list and no error.
  EXPECT_TRUE(names(f + "\\missing").empty());
  EXPECT_TRUE(names(f + "\\nofolder\\*.*").empty());
  EXPECT_EQ(system_->FindFiles(f + "\\a.BMP").at(0).size, 3u);
}

TEST_F(LinuxSystemTest, CopyReplacesReadOnlyFilesButNeverCopiesAFileOntoItself) {
  MakeForm();
  WriteBytes(root_ / "a", "new");
  WriteBytes(root_ / "b", "old");
  // Opening this file for writing would be refused to an ordinary user, so the copy has to get
  // past the permission to succeed.
  fs::permissions(root_ / "b", fs::perms::owner_read);
  const std::string a = (root_ / "a").string(), b = (root_ / "b").string();
  EXPECT_TRUE(system_->CopyFile(a, b));
  EXPECT_EQ(ReadBytes(root_ / "b"), "new");
  EXPECT_FALSE(system_->CopyFile(a, a));
  // This is the same file spelled another way, so comparing the two path texts is not enough. A
  // copy that emptied its target first would lose the source with it.
  EXPECT_FALSE(system_->CopyFile(a, root_.string() + "\\.\\a"));
  EXPECT_EQ(ReadBytes(root_ / "a"), "new");
  EXPECT_FALSE(system_->CopyFile((root_ / "missing").string(), b));
  // There is no D: drive, so the target has no native path and the copy fails.
  EXPECT_FALSE(system_->CopyFile(a, "D:\\x"));
}

TEST_F(LinuxSystemTest, DriveChecksOfTheFolderBox) {
  MakeForm();
  EXPECT_TRUE(system_->IsFolderName("/x/y"));
  EXPECT_TRUE(system_->IsFolderName("C:\\x"));
  EXPECT_FALSE(system_->IsFolderName("x/y"));
  EXPECT_TRUE(system_->IsDriveRoot("/"));
  EXPECT_TRUE(system_->IsDriveRoot("C:\\"));
  // A drive root is a mount point here: /proc is one on a running Linux system, and the trailing
  // slash must not hide that.
  EXPECT_TRUE(system_->IsDriveRoot("/proc/"));
  EXPECT_FALSE(system_->IsDriveRoot((root_ / "not" / "yet").string()));
  EXPECT_EQ(system_->GetDriveType((root_ / "not" / "yet").string()), DriveType::kFixed);
  EXPECT_EQ(system_->GetDriveType("D:\\x"), DriveType::kNoRootDir);
  // Free space is asked for before the install folder exists, so it too is measured at the nearest
  // existing parent. value_or(0) turns a missing answer into a failed check.
  EXPECT_GT(system_->DriveFreeBytes((root_ / "not" / "yet").string()).value_or(0), 0u);
  EXPECT_EQ(system_->DisplayPath("C:\\Games"), (home_ / "Games").string());
  // A path that maps to nothing is shown as it was given, not as empty text.
  EXPECT_EQ(system_->DisplayPath("D:\\Games"), "D:\\Games");
  // A path that does not exist has no short form and gives empty text; an existing one comes back
  // as its native path.
  EXPECT_EQ(system_->ShortPath((root_ / "not").string()), "");
  EXPECT_EQ(system_->ShortPath(root_.string() + "\\home"), home_.string());
}

}  // namespace
}  // namespace installer::testing
