// Every text the installer shows, as it shows it. A line break is "\n".
#pragma once

#include "installer/core/ui.h"

namespace installer::messages {

// The captions of the standard message boxes, in the order of BoxType, and
// their buttons. Every UI takes them from here.
inline constexpr const char* kBoxCaptions[] = {"警告", "ｴﾗｰ", "確認"};
inline const char* BoxCaption(BoxType type) { return kBoxCaptions[static_cast<int>(type)]; }
inline constexpr char kYesButton[] = "はい(&Y)";
inline constexpr char kNoButton[] = "いいえ(&N)";
inline constexpr char kOkButton[] = "OK";

inline constexpr char kSetupSuffix[] = " セットアップ";
inline constexpr char kChooseFolder[] = "インストール先フォルダを指定してください。";
inline constexpr char kPc98Question[] = "インストールする機種は PC-9821 ですか？";

inline constexpr char kNetworkSource[] = "ネットワークドライブからのインストールはできません";
inline constexpr char kEnterFolder[] = "インストール先のフォルダ名を入力してください";
inline constexpr char kBadFolderName[] = "フォルダ名が正しくありません";
inline constexpr char kDriveRoot[] =
    "ドライブの一番上のフォルダにはインストールはできません\n他のフォルダを指定してください";
inline constexpr char kNotHardDisk[] = "ハードディスク以外のドライブにはインストールできません";
inline constexpr char kNoSpaceBefore[] = "ドライブの空き容量が足りません\n空きが";
inline constexpr char kNoSpaceAfter[] = "MBytes必要です";
inline constexpr char kCreateFolder[] = "フォルダが存在しません\nフォルダを作成しますか？";
inline constexpr char kOfferDirectX[] =
    "DirectX "
    "をインストールしますか？\nDirectXインストール後、再度CD-ROMのSETUPを起動してください。";

inline constexpr char kInstallCaption[] = "インストール";
inline constexpr char kInstallAborted[] = "インストールを中止しました";
inline constexpr char kInstallDone[] = "インストールが終了しました";
inline constexpr char kUninstallCaption[] = "アンインストール";
inline constexpr char kUninstallDone[] = "アンインストールが終了しました";

inline constexpr char kCopying[] = "コピー中です ";  // followed by the file name
inline constexpr char kRegistryStep[] = "レジストリ設定";
inline constexpr char kConfigStep[] = "設定ファイル作成";
inline constexpr char kStartMenuStep[] = "スタートメニューに登録";

// A registry that cannot be written, on a system that can say why:
// followed by the cause (FailureText). kRegistryFailure is the Windows text,
// whose second line is the usual cause there.
inline constexpr char kRegistryNotWritten[] = "レジストリに書き込めません\n";
inline constexpr char kRegistryFailure[] =
    "レジストリに書き込めません\nWindowsNT/2000/"
    "XPの場合、インストール権限のあるユーザーで実行してください";
inline constexpr char kNotInstalledQuit[] = "インストールしていません\n終了しますか？";
inline constexpr char kAbortRunning[] = "インストール途中です\nインストールを中止しますか？";

// Errors of the installer that the standard error box reports, each followed
// by the file, folder or value concerned.
inline constexpr char kCopyFailed[] = "ファイルをコピーできません\n";
inline constexpr char kRecordUnusable[] = "アンインストール情報が正しくありません\n";
inline constexpr char kCannotCreateFolder[] = "フォルダを作成できません\n";
inline constexpr char kCannotWriteFile[] = "ファイルに書き込めません\n";
inline constexpr char kCannotOpenFolder[] = "フォルダを開けません\n";
inline constexpr char kNotAnInteger[] = "整数ではありません\n";
inline constexpr char kNoOpenKey[] = "レジストリのキーが開かれていません\n";
inline constexpr char kCannotSetValue[] = "レジストリに値を設定できません\n";
// A script value or line the installer refuses, followed by it ("GROUP=..\x").
inline constexpr char kScriptUnusable[] = "セットアップ情報が正しくありません\n";
// Text that is not in the script's encoding: followed by the file, a space,
// the line's number and kLineSuffix.
inline constexpr char kBadText[] = "文字を読めない行があります\n";
inline constexpr char kLineSuffix[] = "行目";
// A folder of the product that could not be removed, followed by it.
inline constexpr char kCannotRemoveFolder[] = "フォルダを削除できません\n";
// The causes a system layer names after a message (ISystem::FailureText).
inline constexpr char kDiskFull[] = "ディスクの空き容量が足りません";
inline constexpr char kAccessDenied[] = "アクセスが拒否されました";
inline constexpr char kReadOnlyDisk[] = "書き込みが禁止されているドライブです";
inline constexpr char kInUse[] = "他のプログラムが使用中です";
// A path too long for the record to hold whole, followed by it.
inline constexpr char kPathTooLong[] = "パスが長すぎます\n";
// A path the record would read back as another (a name ending in a space,
// holding a line break or a control character), followed by it.
inline constexpr char kNameNotRecordable[] = "アンインストール情報に記録できない名前です\n";
// The script's COPY lines found no file at all, followed by the source folder.
inline constexpr char kNothingToCopy[] = "コピーするファイルが見つかりません\n";
// The Start-menu shortcut could not be made, followed by its folder.
inline constexpr char kCannotMakeShortcut[] = "ショートカットを作成できません\n";
// No home folder to install into (Linux: HOME is unset or not absolute).
inline constexpr char kNoHomeFolder[] =
    "ホームフォルダがありません\n環境変数 HOME に絶対パスを設定してください";
// The end of an uninstall that left something: kFilesRemainBefore, the
// number, kFilesRemainAfter, then the first file; kLeftAloneBefore, the
// number, kLeftAloneAfter.
inline constexpr char kFilesRemainBefore[] = "削除できなかったファイルが ";
inline constexpr char kFilesRemainAfter[] = " 個あります\nアンインストール情報は残してあります\n";
inline constexpr char kLeftAloneBefore[] = "インストール先フォルダの外を指す ";
inline constexpr char kLeftAloneAfter[] = " 個の項目は削除しませんでした";
// Registry keys of a record that is not trusted (it does not match the
// digest its install kept): kKeysLeftBefore, the number, kKeysLeftAfter.
// kRecordNotTrusted follows on a line of its own when the record was not
// trusted, to say why.
inline constexpr char kKeysLeftBefore[] = "レジストリの ";
inline constexpr char kKeysLeftAfter[] = " 個のキーは削除しませんでした";
inline constexpr char kRecordNotTrusted[] =
    "アンインストール情報がインストール時のものと一致しません";
// A configuration file that would replace a file the install did not
// make, followed by it.
inline constexpr char kWouldReplaceFile[] = "既にあるファイルは上書きできません\n";

// The uninstall entry's key under HKEY_LOCAL_MACHINE, followed by the title.
inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

}  // namespace installer::messages
