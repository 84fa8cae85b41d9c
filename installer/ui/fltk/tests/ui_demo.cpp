// Shows one of the installer's windows with sample contents, for screenshots
// and for the keyboard and mouse checks of ui_keys_test.sh, and prints every
// event and answer on its own line of standard output:
//
//   felohop_fltk_ui_demo SCENE
//
// Scenes: main, copy, show, warning, error, confirm, ok-box, at-sign.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "installer/ui/fltk/fltk_ui.h"

namespace {

using installer::BoxAnswer;
using installer::BoxButtons;
using installer::BoxType;
using installer::Dialog;
using installer::IInstallerUi;

// Turns an answer into the word printed after "answer "; a value outside the enumeration gives
// "?".
const char* AnswerName(BoxAnswer a) {
  switch (a) {
    case BoxAnswer::kYes:
      return "yes";
    case BoxAnswer::kNo:
      return "no";
    case BoxAnswer::kOk:
      return "ok";
  }
  return "?";
}

// Flushed at once because standard output is buffered when it goes to a pipe or file, and a script
// waiting for an event would not see the line in time.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Prints the events it receives and starts the scene from FormShow, so a scene's calls are made
// from within Run rather than before it.
class DemoEvents final : public installer::IInstallerEvents {
 public:
  DemoEvents(IInstallerUi& ui, std::function<void()> show) : ui_(ui), show_(std::move(show)) {}
  void FormShow() override { show_(); }
  // Prints the folder box's contents as well and leaves the dialog open, unlike the two cancel
  // buttons.
  void OkButtonClick() override { Say("OkButtonClick " + ui_.GetDirEdit()); }
  void CancelButtonClick() override {
    Say("CancelButtonClick");
    ui_.CloseMain();
  }
  void CopyCancelButtonClick() override {
    Say("CopyCancelButtonClick");
    ui_.CloseMain();
  }
  bool FormCloseQuery() override {
    Say("FormCloseQuery");
    return true;
  }
  void BackdropActivated() override {
    Say("BackdropActivated");
    ui_.BringToFront(installing_ ? Dialog::kCopy : Dialog::kMain);
  }
  // Set by the copy scene; it decides which dialog is raised when the backdrop is activated.
  bool installing_ = false;

 private:
  IInstallerUi& ui_;
  std::function<void()> show_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "main";
  std::unique_ptr<IInstallerUi> ui = installer::MakeFltkUi();
  // Makes a scene that asks one question, prints the answer and closes. The inner function copies
  // type, buttons and text, since the parameters are gone by the time it runs; the UI is held by
  // reference and outlives it.
  auto box = [&](BoxType type, BoxButtons buttons, const char* text) {
    return [&ui, type, buttons, text] {
      Say(std::string("answer ") + AnswerName(ui->MessageBox(type, buttons, text)));
      ui->CloseMain();
    };
  };
  const std::string title = "Felo Hop";
  // Breaks a circle: the events object needs its scene, and the copy scene needs the events
  // object. The scenes capture this pointer by reference, so it may be filled in later, but that
  // must happen before Run.
  DemoEvents* events = nullptr;
  const std::map<std::string, std::function<void()>> scenes = {
      {"main", [&] { ui->ShowBackdrop(title + " セットアップ", title); }},
      {"copy",
       [&] {
         events->installing_ = true;
         ui->ShowBackdrop(title + " セットアップ", title);
         ui->HideMain();
         ui->ShowCopy();
         ui->SetProgressMax(65535);
         // 26214 of 65535 is 40 per cent, which shows the bar partly filled.
         ui->SetProgressPosition(26214);
         ui->SetCopyLabel("コピー中です FELOHOP.EXE");
         ui->BringToFront(Dialog::kCopy);
       }},
      {"show",
       [&] {
         ui->MessageBeep();
         ui->ShowMessageForm("インストール", "インストールが終了しました");
         Say("closed");
         ui->CloseMain();
       }},
      {"warning",
       box(BoxType::kWarning, BoxButtons::kYesNo, "インストールしていません\n終了しますか？")},
      {"error", box(BoxType::kError, BoxButtons::kOk,
                    "ドライブの一番上のフォルダにはインストールはできません\n"
                    "他のフォルダを指定してください")},
      {"confirm", box(BoxType::kConfirmation, BoxButtons::kYesNo,
                      "フォルダが存在しません\nフォルダを作成しますか？")},
      {"ok-box", box(BoxType::kError, BoxButtons::kOk, "フォルダ名が正しくありません")},
      {"at-sign", [&] { ui->ShowBackdrop("@ セットアップ", "user@host @2 a@"); }},
  };
  const auto found = scenes.find(scene);
  if (found == scenes.end()) {
    std::fprintf(stderr, "unknown scene %s\n", scene.c_str());
    // An unknown scene ends the program with status 2 before Run, so no event is printed.
    return 2;
  }
  ui->SetMainCaption(title + " セットアップ");
  ui->SetMessageLabel("インストール先フォルダを指定してください。");
  ui->SetDirEdit("C:\\FELOHOP");
  // Scenes that show another window or a box hide the main dialog before the loop starts.
  if (scene != "main" && scene != "at-sign") ui->HideMain();
  DemoEvents demo_events(*ui, found->second);
  events = &demo_events;
  ui->Run(demo_events);
  Say("end");
  return 0;
}
