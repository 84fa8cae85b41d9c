// The `setup` program: installs from the folder it lies in, or, under any
// other name (the uninstaller copy "zeradiz2"), removes what the record
// named by its first argument lists.
//
//   setup [--silent] [--dir=FOLDER] [--log=FILE]
//   zeradiz2 [--silent] [--log=FILE] RECORD
//
// The exit status is 0 only when the install or uninstall went through.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/step_log.h"
#include "installer/linux/linux_system.h"
#include "installer/ui/console/console_ui.h"
#include "installer/ui/fltk/fltk_ui.h"

namespace {

struct CommandLine {
  bool silent = false;
  std::string dir;
  bool has_dir = false;
  std::string log;
  std::vector<std::string> arguments;
};

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--silent") {
      cl.silent = true;
    } else if (arg.rfind("--dir=", 0) == 0) {
      // A relative folder is taken from the current folder; a Windows-style
      // one ("C:\Games") is left to the folder checks.
      const std::string dir = arg.substr(6);
      const bool drive = dir.size() >= 2 && dir[1] == ':';
      std::error_code ec;
      cl.dir = !dir.empty() && dir[0] != '/' && !drive ? std::filesystem::absolute(dir, ec).string()
                                                       : dir;
      cl.has_dir = true;
    } else if (arg.rfind("--log=", 0) == 0) {
      cl.log = arg.substr(6);
    } else {
      cl.arguments.push_back(arg);
    }
  }
  // The uninstall record is named from the current folder; its folder is the
  // install folder, outside which nothing is deleted.
  if (!cl.arguments.empty() && !cl.arguments[0].empty() && cl.arguments[0][0] != '/' &&
      !(cl.arguments[0].size() >= 2 && cl.arguments[0][1] == ':')) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(cl.arguments[0], ec);
    if (!ec) cl.arguments[0] = absolute.string();
  }
  return cl;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(argc, argv);

  std::ofstream log_file;
  if (!cl.log.empty()) {
    log_file.open(cl.log, std::ios::app);
    if (!log_file) std::cerr << "setup: cannot write the log " << cl.log << '\n';
  }
  installer::StepLog log(log_file.is_open() ? &log_file : nullptr);

  const auto places = installer::linux_layer::LinuxPlaces::FromEnvironment();

  std::unique_ptr<installer::IInstallerUi> ui;
  if (cl.silent) {
    ui = std::make_unique<installer::ConsoleUi>(std::cerr);
  } else {
    if (std::getenv("DISPLAY") == nullptr) {
      std::cerr << "setup: no display (DISPLAY is not set); run it with --silent\n";
      return 2;
    }
    ui = installer::MakeFltkUi();
  }
  // C: is the home folder: without one there is nowhere to install to, and
  // no record to find the registry and the menu again.
  if (places.home.empty()) {
    ui->MessageBox(installer::BoxType::kError, installer::BoxButtons::kOk,
                   installer::messages::kNoHomeFolder);
    log.Line("no home folder");
    return 1;
  }
  installer::linux_layer::LinuxSystem system(places);

  installer::MessageFormOptions options;
  options.arguments = cl.arguments;
  options.unattended = cl.silent;
  installer::TMessageForm form(system, *ui, log, options);
  form.FormCreate();
  if (cl.has_dir) ui->SetDirEdit(cl.dir);
  ui->Run(form);
  log.Line(form.Finished() ? "finished" : "not finished");
  return form.Finished() ? 0 : 1;
}
