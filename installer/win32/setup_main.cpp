// setup.exe: installs from the folder it lies in, or, under any other name
// (the uninstaller copy "zeradiz2.exe" in the Windows folder), removes what
// the record named by its first argument lists.
//
//   setup.exe [--silent | /S] [--log=FILE] [--dir=FOLDER | /D=FOLDER]
//   zeradiz2.exe "RECORD" [--silent | /S] [--log=FILE]
//
// The exit code is 0 only when the install or uninstall went through.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "installer/core/message_form.h"
#include "installer/core/step_log.h"
#include "installer/ui/console/console_ui.h"
#include "installer/win32/command_line.h"
#include "installer/win32/system/wide.h"
#include "installer/win32/system/win32_system.h"
#include "installer/win32/system/windows_api.h"
#include "installer/win32/ui/win32_ui.h"
// clang-format off
#include <shellapi.h>
// clang-format on

namespace {

std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(installer::win32::Narrow(argv[i]));
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace installer;
  const win32::SetupCommandLine cl = win32::ParseSetupCommandLine(Arguments());

  std::ofstream log_file;
  if (cl.log_file) log_file.open(std::filesystem::path(win32::Widen(*cl.log_file)), std::ios::app);
  StepLog log(log_file.is_open() ? &log_file : nullptr);

  win32::Win32System system;
  // A silent run has no console to write to: what its boxes say goes to the log.
  std::ostringstream silent_report;
  std::unique_ptr<IInstallerUi> ui;
  if (cl.silent) {
    ui = std::make_unique<ConsoleUi>(silent_report);
  } else {
    ui = win32::MakeWin32Ui(instance, system);
  }

  MessageFormOptions options;
  options.arguments = cl.arguments;
  options.unattended = cl.silent;
  TMessageForm form(system, *ui, log, options);
  form.FormCreate();
  if (cl.folder) ui->SetDirEdit(*cl.folder);
  ui->Run(form);
  std::istringstream report(silent_report.str());
  for (std::string line; std::getline(report, line);) log.Line(line);
  log.Line(form.Finished() ? "finished" : "not finished");
  return form.Finished() ? 0 : 1;
}
