// The Win32 layer against the real system calls (run under Wine in CI).
#include "installer/win32/system/win32_system.h"

#include <gtest/gtest.h>

#include <map>

#include "installer/win32/system/directx_version.h"
#include "installer/win32/system/wide.h"
#include "installer/win32/system/windows_api.h"
// clang-format off
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
// clang-format on

namespace installer::win32 {
namespace {

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  // Names the folder after the running test and the process id, so that neither two tests nor two
  // runs at once share one. If the folder cannot be made, the ASSERT ends the test before its body
  // runs.
  void SetUp() override {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ =
        Narrow(base) + "felohop-w32-" + info->name() + "-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(sys_.ForceDirectories(root_));
  }
  void TearDown() override {
    // SHFileOperationW reads pFrom as a list of paths that ends with an empty one, so the path
    // needs two null characters after it.
    std::wstring from = Widen(root_) + L'\0' + L'\0';
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // No question, error box or progress window may appear, as it would hold up an unattended run.
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
  }
  std::string Path(const std::string& rest) const { return root_ + "\\" + rest; }

  Win32System sys_;
  std::string root_;
};

TEST(CodePage932, ConvertsJapaneseBothWaysWithoutTheSystemAnsiPage) {
  struct Case {
    const char* utf8;
    const char* cp932;
  };
  // The expected code page 932 bytes are written as escapes. Half-width "ｴﾗｰ" shows the difference
  // in length: nine bytes of UTF-8 become three.
  const Case cases[] = {
      {"セットアップ", "\x83\x5A\x83\x62\x83\x67\x83\x41\x83\x62\x83\x76"},
      {"ｴﾗｰ", "\xB4\xD7\xB0"},                 // half-width katakana are single bytes
      {"C:\\Game\\表", "C:\\Game\\\x95\x5C"},  // 0x5C as a trail byte is no backslash
      {"", ""},
  };
  // Each pair is checked in both directions, so a row may only hold text that comes back
  // unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToCp932(c.utf8), std::optional<std::string>(c.cp932)) << c.utf8;
    EXPECT_EQ(Cp932ToUtf8(c.cp932), std::optional<std::string>(c.utf8)) << c.utf8;
  }
}

TEST(CodePage932, RefusesWhatHasNoFormInsteadOfGuessing) {
  // Failure is nullopt and not an empty string, because an empty text converts to an empty text.
  EXPECT_EQ(Utf8ToCp932("\xF0\x9F\x98\x80"), std::nullopt);   // an emoji
  EXPECT_EQ(Utf8ToCp932("\xC3\xA9t\xC3\xA9"), std::nullopt);  // é: no best-fit "e"
  EXPECT_EQ(Utf8ToCp932("\xFF\xFE"), std::nullopt);           // not UTF-8
  // The "A" alone would convert, but one broken character refuses the whole text; no partial
  // result comes back.
  EXPECT_EQ(Cp932ToUtf8("A\x83"), std::nullopt);              // a lead byte without its trail byte
}

TEST(DirectXVersionRule, ReadsTheMajorVersionFromDdrawsFileVersion) {
  struct Case {
    const char* text;
    int version;
  };
  // After "4." the second number is the version, so 4.07 gives 7. A leading 5 gives 8 with or
  // without zero padding, and 6 or 10 gives 9. A number that does not end at a dot, as in "60" or
  // "6x.1", gives 0, the answer for unreadable text.
  const Case cases[] = {{"5.03.2600.2180", 8},
                        {"4.07.00.0700", 7},
                        {"4.06.02.0436", 6},
                        {"4.05.01.1998", 5},
                        {"4.0x.00.0001", 0},
                        {"4.1", 0},
                        {"", 0},
                        {"6.0.6000.16386 (vista_rtm.061101-2205)", 9},
                        {"6.1.7600.16385", 9},
                        {"10.0.19041.1 (WinBuild.160101.0800)", 9},
                        {"5.3.1.904", 8},
                        {"60", 0},
                        {"6x.1", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(DirectXVersionFromFileVersion(c.text), c.version) << c.text;
  }
}

TEST(DirectXVersionRule, TheSystemsDdrawHasAVersionText) {
  wchar_t folder[MAX_PATH];
  GetSystemDirectoryW(folder, MAX_PATH);
  // Only the presence of a text is checked, since its content depends on the system the test runs
  // on. A file that is not there gives an empty text.
  EXPECT_FALSE(ReadFileVersionText(std::wstring(folder) + L"\\DDRAW.DLL").empty());
  EXPECT_EQ(ReadFileVersionText(L"C:\\no-such-file.dll"), L"");
  EXPECT_GT(SystemDirectXVersion(), 0);
}

TEST(NativePaths, UseBackslashesAndPutALeadingBackslashOnTheOwnPlace) {
  struct Case {
    const char* in;
    const wchar_t* own_root;
    const wchar_t* out;
  };
  // Two leading backslashes make a share only when another name follows the first:
  // \\localhost\C$\x stays as it is, while \\felohop.exe is put on the own root as Q:\felohop.exe.
  // Forward slashes turn round, doubled separators inside a path shrink to one, and relative and
  // empty paths get no root.
  const Case cases[] = {{"\\DIRECTX\\DXSETUP.EXE", L"Q:", L"Q:\\DIRECTX\\DXSETUP.EXE"},
                        // The default source folder "\" joined to a name with another "\".
                        {"\\\\felohop.exe", L"Q:", L"Q:\\felohop.exe"},
                        {"\\assets\\mainform\\*.*", L"Q:", L"Q:\\assets\\mainform\\*.*"},
                        // A share named by a record stays a share, in the log too.
                        {"\\\\localhost\\C$\\x", L"Q:", L"\\\\localhost\\C$\\x"},
                        {"\\\\?\\C:\\x", L"Q:", L"\\\\?\\C:\\x"},
                        {"\\\\felohop.exe", L"\\\\srv\\cd", L"\\\\srv\\cd\\felohop.exe"},
                        {"\\\\SRV\\cd\\DIRECTX", L"\\\\srv\\cd", L"\\\\SRV\\cd\\DIRECTX"},
                        {"C:/Game//DATA", L"Q:", L"C:\\Game\\DATA"},
                        {"データ", L"Q:", L"\u30C7\u30FC\u30BF"},
                        {"", L"Q:", L""}};
  for (const Case& c : cases) EXPECT_EQ(NativePath(c.in, c.own_root), c.out) << c.in;
}

TEST(Source, IsTheDriveLetterOrTheShareRootOfTheOwnPath) {
  struct Case {
    const wchar_t* own;
    const char* root;
    bool network;
  };
  // A share root is server plus share, however deep the program lies below it. A drive is given as
  // the bare letter, without colon or backslash.
  const Case cases[] = {{L"\\\\srv\\cd\\setup.exe", "\\\\srv\\cd", true},
                        {L"\\\\srv\\cd\\sub\\setup.exe", "\\\\srv\\cd", true},
                        {L"C:\\disc\\setup.exe", "C", false}};
  for (const Case& c : cases) {
    // The own path is handed to the constructor, so the network cases need no real share.
    Win32System sys(c.own);
    const SourceLocation s = sys.Source();
    EXPECT_EQ(s.root, c.root);
    EXPECT_EQ(s.network, c.network);
  }
}

TEST(FolderChecks, ClassifyWhatTheUserTyped) {
  Win32System sys;
  struct Case {
    const char* path;
    bool folder_name;
    bool drive_root;
  };
  // "C:" counts as a folder name but not as a drive root, because the slash is missing. A bare
  // name and a share path are no folder names here.
  const Case cases[] = {{"C:\\", true, true}, {"D:/", true, true},    {"C:\\Game", true, false},
                        {"C:", true, false},  {"GAME", false, false}, {"\\\\srv\\x", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(sys.IsFolderName(c.path), c.folder_name) << c.path;
    EXPECT_EQ(sys.IsDriveRoot(c.path), c.drive_root) << c.path;
  }
  // The drive is asked about through a path that need not exist, as for a folder the user has
  // typed but not yet made. These lines expect Windows on a fixed drive C.
  EXPECT_EQ(sys.GetDriveType("C:\\Program Files\\Felohop"), DriveType::kFixed);
  // value_or(0) makes a failed query fail the check just as a full drive would.
  EXPECT_TRUE(sys.DriveFreeBytes("C:\\not-yet-made").value_or(0) > 0);
  EXPECT_EQ(sys.WindowsDrive(), "C");
  EXPECT_TRUE(sys.DirectoryExists(sys.WindowsDirectory()));
  EXPECT_EQ(sys.InstallerFileName(), "setup.exe");
  EXPECT_EQ(sys.UninstallerFileName(), "zeradiz2.exe");
}

TEST_F(TempFolderTest, MakesNestedFoldersAndRoundTripsJapaneseFileNames) {
  const std::string deep = Path("ゲーム\\DATA\\stage");
  ASSERT_TRUE(sys_.ForceDirectories(deep));
  EXPECT_TRUE(sys_.DirectoryExists(deep));
  EXPECT_TRUE(sys_.ForceDirectories(deep));  // already there
  // The length is given because the text holds a null byte: seven letters, the null and three more
  // bytes make 11. Without it the string would end after "hiscore" and the test would miss a write
  // that stops at a null.
  const std::string bytes("hiscore\0\xFF\x83\x5A", 11);
  ASSERT_TRUE(sys_.WriteFile(deep + "\\設定.ini", bytes));
  EXPECT_TRUE(sys_.FileExists(deep + "\\設定.ini"));
  EXPECT_FALSE(sys_.DirectoryExists(deep + "\\設定.ini"));
  EXPECT_EQ(sys_.ReadFile(deep + "\\設定.ini"), std::optional<std::string>(bytes));
  // A missing file is nullopt, which keeps it apart from an empty one.
  EXPECT_EQ(sys_.ReadFile(deep + "\\missing.ini"), std::nullopt);
  // A file in the way of a folder cannot become one.
  EXPECT_FALSE(sys_.ForceDirectories(deep + "\\設定.ini\\sub"));
}

TEST_F(TempFolderTest, FindsFilesWithTheirAttributesAndSizes) {
  // 70000 does not fit into 16 bits; a size cut down to them would read 4464.
  ASSERT_TRUE(sys_.WriteFile(Path("a.dat"), std::string(70000, 'x')));
  ASSERT_TRUE(sys_.WriteFile(Path("ro.dat"), "r"));
  ASSERT_TRUE(sys_.WriteFile(Path("hid.dat"), "h"));
  ASSERT_TRUE(sys_.ForceDirectories(Path("sub.dat")));
  SetFileAttributesW(Widen(Path("ro.dat")).c_str(), FILE_ATTRIBUTE_READONLY);
  SetFileAttributesW(Widen(Path("hid.dat")).c_str(), FILE_ATTRIBUTE_HIDDEN);

  std::map<std::string, FoundFile> found;
  // Keyed by name, so that the checks do not depend on the order in which the file system lists
  // the entries.
  for (FoundFile& f : sys_.FindFiles(Path("*.*"))) found[f.name] = f;
  ASSERT_EQ(found.size(), 6u);  // ".", "..", three files, one folder
  EXPECT_TRUE(found["."].directory);
  EXPECT_EQ(found["a.dat"].size, 70000u);
  EXPECT_TRUE(found["ro.dat"].read_only);
  EXPECT_FALSE(found["ro.dat"].hidden);
  EXPECT_TRUE(found["hid.dat"].hidden);
  EXPECT_TRUE(found["sub.dat"].directory);
  EXPECT_EQ(sys_.FindFiles(Path("*.none")).size(), 0u);
  // A folder that does not exist gives the same empty list as a pattern without a match, so
  // callers cannot tell the two apart.
  EXPECT_EQ(sys_.FindFiles(Path("missing\\*.*")).size(), 0u);
  // Takes the read-only attribute away again before TearDown deletes the folder.
  SetFileAttributesW(Widen(Path("ro.dat")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(TempFolderTest, CopiesOverAnOldFileAndLeavesTheCopyWritable) {
  ASSERT_TRUE(sys_.WriteFile(Path("src.exe"), "new"));
  // The old content is longer than the new, so a copy that wrote over it without cutting the file
  // would leave a tail behind.
  ASSERT_TRUE(sys_.WriteFile(Path("dst.exe"), "old and longer"));
  SetFileAttributesW(Widen(Path("src.exe")).c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(sys_.CopyFile(Path("src.exe"), Path("dst.exe")));
  EXPECT_EQ(sys_.ReadFile(Path("dst.exe")), std::optional<std::string>("new"));
  // Compares the whole attribute set, not one bit: the source is read-only, and nothing but the
  // archive attribute may be on the copy.
  EXPECT_EQ(GetFileAttributesW(Widen(Path("dst.exe")).c_str()), DWORD{FILE_ATTRIBUTE_ARCHIVE});
  EXPECT_FALSE(sys_.CopyFile(Path("missing.exe"), Path("x.exe")));
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(sys_.FileExists(Path("x.exe")));
  SetFileAttributesW(Widen(Path("src.exe")).c_str(), FILE_ATTRIBUTE_NORMAL);

  // The first deletion removes the file; a repeat, or a path whose folder is missing, reports
  // kAlreadyGone and not kFailed, so deleting twice is no error.
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path("dst.exe")), Removal::kRemoved);
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path("dst.exe")), Removal::kAlreadyGone);
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path("gone\\dst.exe")), Removal::kAlreadyGone);
  // Only what lies below the folder named first.
  EXPECT_EQ(sys_.DeleteFileBelow(Path("sub"), Path("src.exe")), Removal::kFailed);
  EXPECT_TRUE(sys_.FileExists(Path("src.exe")));
}

TEST_F(TempFolderTest, DeletesTheEntryItselfByItsShortNameOrAnyCaseAndNeverAReadOnlyOne) {
  ASSERT_TRUE(sys_.ForceDirectories(Path("A Long Folder Name")));
  ASSERT_TRUE(sys_.WriteFile(Path("A Long Folder Name\\Best Score.ini"), "x"));
  const std::string short_path = sys_.ShortPath(Path("A Long Folder Name"));
  // Keeps only the last part of the short path, to be joined to the long root again below.
  const std::string short_name = short_path.substr(short_path.rfind('\\') + 1);
  // A blank would mean that the long name came back, and the deletion by short name would then
  // test nothing.
  ASSERT_EQ(short_name.find(' '), std::string::npos) << short_path;
  // The final path of what is deleted is compared with the long names.
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path(short_name + "\\BEST SCORE.INI")), Removal::kRemoved);
  EXPECT_FALSE(sys_.FileExists(Path("A Long Folder Name\\Best Score.ini")));
  // The folder can go only because its one file was deleted just before.
  EXPECT_EQ(sys_.RemoveDirectoryBelow(root_, Path("a long folder name")), Removal::kRemoved);

  ASSERT_TRUE(sys_.WriteFile(Path("ro.ini"), "r"));
  SetFileAttributesW(Widen(Path("ro.ini")).c_str(), FILE_ATTRIBUTE_READONLY);
  // The deletion does not clear the read-only attribute by itself, so the file stays and the
  // answer is kFailed.
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path("ro.ini")), Removal::kFailed);
  EXPECT_TRUE(sys_.FileExists(Path("ro.ini")));
  SetFileAttributesW(Widen(Path("ro.ini")).c_str(), FILE_ATTRIBUTE_NORMAL);
  // A wildcard names no one file.
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path("*.ini")), Removal::kAlreadyGone);
  EXPECT_TRUE(sys_.FileExists(Path("ro.ini")));
  // A folder is no file, and a file no folder.
  ASSERT_TRUE(sys_.ForceDirectories(Path("sub")));
  // Asked for as a file, a folder counts as not there. It is neither deleted nor reported as a
  // failure.
  EXPECT_EQ(sys_.DeleteFileBelow(root_, Path("sub")), Removal::kAlreadyGone);
  // Which of the other answers comes back is left open; what matters is that the file is not
  // removed.
  EXPECT_NE(sys_.RemoveDirectoryBelow(root_, Path("ro.ini")), Removal::kRemoved);
  EXPECT_TRUE(sys_.DirectoryExists(Path("sub")));
  EXPECT_TRUE(sys_.FileExists(Path("ro.ini")));
}

TEST(Digest, IsTheSha256OfTheBytes) {
  Win32System sys;
  // The digest comes as 64 lower-case hexadecimal digits, and empty input has a digest of its own
  // rather than an empty result.
  EXPECT_EQ(sys.Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sys.Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(TempFolderTest, RemovesOnlyEmptyFolders) {
  ASSERT_TRUE(sys_.ForceDirectories(Path("full\\inner")));
  // An empty subfolder is enough to make a folder "not empty". Removal does not descend, so
  // callers have to go from the innermost folder outwards.
  EXPECT_EQ(sys_.RemoveDirectoryBelow(root_, Path("full")), Removal::kNotEmpty);
  EXPECT_EQ(sys_.RemoveDirectoryBelow(root_, Path("full\\inner")), Removal::kRemoved);
  EXPECT_EQ(sys_.RemoveDirectoryBelow(root_, Path("full")), Removal::kRemoved);
  EXPECT_EQ(sys_.RemoveDirectoryBelow(root_, Path("full")), Removal::kAlreadyGone);
  EXPECT_FALSE(sys_.DirectoryExists(Path("full")));
}

TEST_F(TempFolderTest, ReplacesFilesAtomicallyAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(sys_.WriteFileAtomically(Path("UNINST.INI"), "first"));
  // The second write meets an existing file, which is the case where replacing differs from
  // creating.
  ASSERT_TRUE(sys_.WriteFileAtomically(Path("UNINST.INI"), "second, longer"));
  EXPECT_EQ(sys_.ReadFile(Path("UNINST.INI")), std::optional<std::string>("second, longer"));
  ASSERT_TRUE(sys_.WriteFile(Path("setup.exe"), std::string(300000, 'M')));
  ASSERT_TRUE(sys_.CopyFileAtomically(Path("setup.exe"), Path("zeradiz2.exe")));
  EXPECT_EQ(sys_.ReadFile(Path("zeradiz2.exe"))->size(), 300000u);
  // The temporary file stands beside its target under the target's name plus kTemporarySuffix, so
  // a leftover would be found here.
  EXPECT_FALSE(sys_.FileExists(Path("UNINST.INI") + kTemporarySuffix));
  EXPECT_FALSE(sys_.FileExists(Path("zeradiz2.exe") + kTemporarySuffix));
  // A copy that cannot be made leaves the old file as it was.
  EXPECT_FALSE(sys_.CopyFileAtomically(Path("missing.exe"), Path("zeradiz2.exe")));
  EXPECT_EQ(sys_.ReadFile(Path("zeradiz2.exe"))->size(), 300000u);
}

TEST_F(TempFolderTest, ShortPathOfAnExistingLongNameOnly) {
  ASSERT_TRUE(sys_.ForceDirectories(Path("A Long Folder Name")));
  const std::string short_path = sys_.ShortPath(Path("A Long Folder Name"));
  ASSERT_FALSE(short_path.empty());
  EXPECT_EQ(short_path.find(' '), std::string::npos) << short_path;
  // The short path must still lead to the folder, not merely look short.
  EXPECT_TRUE(sys_.DirectoryExists(short_path));
  // No short path can be had for a name that does not exist; the result is empty, and a caller has
  // to check for that before using it.
  EXPECT_EQ(sys_.ShortPath(Path("Not There")), "");
}

TEST_F(TempFolderTest, ShortcutPointsAtTheTargetAndItsFolder) {
  // Two bytes will do as the target: the shortcut only stores the path, and nothing is started.
  ASSERT_TRUE(sys_.WriteFile(Path("felohop.exe"), "MZ"));
  ASSERT_TRUE(
      sys_.CreateShortcut(root_, "フェロホップ", Path("felohop.exe"), root_, "フェロホップ"));
  // CreateShortcut is given the bare name and adds ".lnk" itself.
  const std::wstring lnk = Widen(Path("フェロホップ.lnk"));
  ASSERT_NE(GetFileAttributesW(lnk.c_str()), INVALID_FILE_ATTRIBUTES);

  // The shortcut is read back through the shell's own COM objects, so that what was written is
  // judged independently of Win32System. COM has to be initialised on this thread before
  // CoCreateInstance.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IShellLinkW* link = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, reinterpret_cast<void**>(&link))));
  // The same object has a second interface for loading; once it has read the file, the getters of
  // IShellLinkW return what the file holds.
  IPersistFile* file = nullptr;
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
  ASSERT_TRUE(SUCCEEDED(file->Load(lnk.c_str(), STGM_READ)));
  wchar_t text[MAX_PATH];
  link->GetPath(text, MAX_PATH, nullptr, 0);
  EXPECT_EQ(Narrow(text), Path("felohop.exe"));
  link->GetWorkingDirectory(text, MAX_PATH);
  EXPECT_EQ(Narrow(text), root_);
  link->GetDescription(text, MAX_PATH);
  EXPECT_EQ(Narrow(text), "フェロホップ");
  // Both interfaces are released before CoUninitialize, after which they could no longer be used.
  file->Release();
  link->Release();
  CoUninitialize();

  // A missing folder for the shortcut is not created; the call fails.
  EXPECT_FALSE(sys_.CreateShortcut(Path("no\\such\\folder"), "x", Path("felohop.exe"), root_, ""));
}

TEST(SpecialFolders, ProgramsFolderExists) {
  Win32System sys;
  const std::string programs = sys.GetSpecialFolder(SpecialFolder::kPrograms);
  ASSERT_FALSE(programs.empty());
  EXPECT_TRUE(sys.DirectoryExists(programs));
}

class RegistryTest : public ::testing::Test {
 protected:
  // Deletes everything below the test's key after each test, whether or not the test got as far as
  // creating it.
  void TearDown() override { sys_.RegDeleteTree(RegRoot::kCurrentUser, base_); }

  // Reads with the Windows function directly, so that writing is not checked by the class's own
  // reader. A missing key, a missing value, a value that is not REG_SZ and text too long for the
  // buffer all give nullopt.
  static std::optional<std::wstring> ReadString(const std::string& key, const wchar_t* name) {
    wchar_t data[256];
    // The size is in bytes, not characters: 512 for these 256.
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, Widen(key).c_str(), name, RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::wstring(data);
  }

  Win32System sys_;
  // The process id keeps runs at the same time out of each other's keys.
  std::string base_ = "Software\\FelohopWin32Test" + std::to_string(GetCurrentProcessId());
};

TEST_F(RegistryTest, WritesTextAndNumbersAndDeletesTheWholeTree) {
  const std::string key = base_ + "\\ゲーム\\Settings";
  // Neither the base key nor "ゲーム" exists yet, so this also shows that missing parent keys are
  // made.
  ASSERT_TRUE(sys_.RegCreateKey(RegRoot::kCurrentUser, key));
  ASSERT_TRUE(sys_.RegSetString(RegRoot::kCurrentUser, key, "Path", "C:\\ゲーム"));
  // The value lies above the signed range and would come back as -2 if it were taken for a signed
  // number.
  ASSERT_TRUE(sys_.RegSetDword(RegRoot::kCurrentUser, key, "Level", 0xFFFFFFFEu));
  EXPECT_EQ(ReadString(key, L"Path"), std::optional<std::wstring>(L"C:\\\u30B2\u30FC\u30E0"));
  DWORD level = 0;
  DWORD size = sizeof(level);
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, Widen(key).c_str(), L"Level", RRF_RT_REG_DWORD, nullptr,
                         &level, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(level, 0xFFFFFFFEu);

  // Values go only into keys that exist.
  EXPECT_FALSE(sys_.RegSetString(RegRoot::kCurrentUser, base_ + "\\Missing", "x", "y"));

  // "ゲーム" still holds the key "Settings", so the deletion has to take subkeys along.
  ASSERT_EQ(sys_.RegDeleteTree(RegRoot::kCurrentUser, base_ + "\\ゲーム"), Removal::kRemoved);
  EXPECT_EQ(ReadString(key, L"Path"), std::nullopt);
  EXPECT_EQ(sys_.RegDeleteTree(RegRoot::kCurrentUser, base_ + "\\ゲーム"), Removal::kAlreadyGone);
}

TEST_F(RegistryTest, ReadsTextValuesAndTellsWhetherAKeyIsThere) {
  const std::string key = base_ + "\\エントリ";
  EXPECT_FALSE(sys_.RegKeyExists(RegRoot::kCurrentUser, key));
  EXPECT_EQ(sys_.RegGetString(RegRoot::kCurrentUser, key, "Name"), std::nullopt);
  ASSERT_TRUE(sys_.RegCreateKey(RegRoot::kCurrentUser, key));
  // At 601 characters the text is far longer than a short fixed buffer, and its last character is
  // Japanese, so both a cut and a wrong conversion would show.
  ASSERT_TRUE(sys_.RegSetString(RegRoot::kCurrentUser, key, "Name", std::string(600, 'n') + "表"));
  ASSERT_TRUE(sys_.RegSetDword(RegRoot::kCurrentUser, key, "Number", 7));
  EXPECT_TRUE(sys_.RegKeyExists(RegRoot::kCurrentUser, key));
  // Written as "Name" and read as "name": the registry ignores case in value names.
  EXPECT_EQ(sys_.RegGetString(RegRoot::kCurrentUser, key, "name"),
            std::optional<std::string>(std::string(600, 'n') + "表"));
  // A number is not turned into text; for the caller it is the same as a missing value.
  EXPECT_EQ(sys_.RegGetString(RegRoot::kCurrentUser, key, "Number"), std::nullopt);
  EXPECT_EQ(sys_.RegGetString(RegRoot::kCurrentUser, key, "Missing"), std::nullopt);
}

TEST_F(RegistryTest, NeverDeletesAWholeRoot) {
  // Something has to exist below the root, or a wrongly accepted deletion would go unnoticed.
  ASSERT_TRUE(sys_.RegCreateKey(RegRoot::kCurrentUser, base_));
  // An empty key and a lone backslash both name the root itself, and deleting that would take all
  // of the user's settings.
  EXPECT_EQ(sys_.RegDeleteTree(RegRoot::kCurrentUser, ""), Removal::kFailed);
  EXPECT_EQ(sys_.RegDeleteTree(RegRoot::kCurrentUser, "\\"), Removal::kFailed);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, Widen(base_).c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  // The key was opened only if the check above held.
  if (key != nullptr) RegCloseKey(key);
}

}  // namespace
}  // namespace installer::win32
