#include "installer/ui/fltk/folder_browser.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <filesystem>

namespace installer::fltk {
namespace {

// FLTK's own chooser rather than GTK's: it draws with the dialogs' Japanese
// font, speaks Japanese through these texts, and behaves the same whether or
// not the machine has GTK.
void UseFltkChooserInJapanese() {
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  Fl_File_Chooser::add_favorites_label = "お気に入りに追加";
  Fl_File_Chooser::all_files_label = "すべてのファイル (*)";
  Fl_File_Chooser::custom_filter_label = "フィルタ:";
  Fl_File_Chooser::existing_file_label = "同じ名前のファイルがあります。置き換えますか？";
  Fl_File_Chooser::favorites_label = "お気に入り";
  Fl_File_Chooser::filename_label = "フォルダ:";
  Fl_File_Chooser::filesystems_label = "コンピュータ";
  Fl_File_Chooser::manage_favorites_label = "お気に入りの整理";
  Fl_File_Chooser::new_directory_label = "新しいフォルダの名前:";
  Fl_File_Chooser::new_directory_tooltip = "新しいフォルダの作成";
  Fl_File_Chooser::preview_label = "プレビュー";
  Fl_File_Chooser::save_label = "保存";
  Fl_File_Chooser::show_label = "表示:";
  Fl_File_Chooser::hidden_label = "隠しファイルを表示";
  fl_ok = "OK";
  fl_cancel = "キャンセル";
  // The chooser's window takes the class that windows without one of their
  // own get; every window of the installer names its own.
  Fl_Window::default_xclass("FelohopSetupBrowser");
}

}  // namespace

std::optional<std::string> BrowseForFolder(const char* title) {
  UseFltkChooserInJapanese();
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.title(title);
  chooser.directory("/");
  if (chooser.show() != 0) return std::nullopt;  // cancelled, or the chooser failed
  const char* chosen = chooser.filename();
  if (!chosen || !*chosen) return std::nullopt;
  return FolderPath(chosen);
}

std::string FolderPath(std::string chosen) {
  // Typing a path that ends in "/" into the chooser completes it with "..":
  // the folder meant is the one the dots name.
  chosen = std::filesystem::path(chosen).lexically_normal().string();
  while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
  return chosen;
}

}  // namespace installer::fltk
