// The fuzzer's bytes are the uninstall record of a product installed in
// C:\Games\Felo on a machine in memory; the uninstaller runs on it as
// `zeradiz2 --silent RECORD` does. Checked: no crash, nothing around the
// install is deleted whatever the record names, and a finished uninstall
// leaves none of the files it lists in the install folder.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/machine.h"
#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/profile.h"
#include "installer/ui/console/console_ui.h"

using namespace installer;
using namespace installer::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySystem system("C:\\WINDOWS\\zeradiz2.exe");
  LayBystanders(system);
  system.AddFile("C:\\WINDOWS\\zeradiz2.exe", "uninstaller");
  system.AddFile("C:\\Games\\Felo\\GAME.EXE", "game");
  system.AddFile("C:\\Games\\Felo\\DATA\\A.BMP", "a");
  system.AddFile("C:\\Programs\\G\\T\\T.lnk", "shortcut");
  system.RegCreateKey(RegRoot::kLocalMachine, std::string(messages::kUninstallKey) + "T");
  const std::string record = "C:\\Games\\Felo\\UNINST.INI";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  system.AddFile(record, bytes);

  std::ostringstream said;
  StepLog log(nullptr);
  ConsoleUi ui(said);
  MessageFormOptions options;
  options.unattended = true;
  options.arguments = {record};
  TMessageForm form(system, ui, log, options);
  form.FormCreate();
  ui.Run(form);
  CheckBystanders(system);
  if (!form.Finished()) return 0;

  // The record as the uninstaller read it, from a machine that still has it.
  MemorySystem copy("C:\\WINDOWS\\zeradiz2.exe");
  copy.AddFile(record, bytes);
  const Profile read = LoadProfile(copy, record).value_or(Profile{});
  for (int n = 1;; ++n) {
    const auto file = read.Read("SETUP", "COPY" + std::to_string(n));
    if (!file || file->empty()) break;
    if (OwnedByTheInstall(system, *file) && system.FileExists(*file)) {
      Fail("finished uninstall left " + *file);
    }
  }
  if (system.FileExists(record)) Fail("finished uninstall left its record");
  return 0;
}
