// The fuzzer's bytes are setup.ini on a disc in memory. The install runs
// unattended into C:\Games\Felo, as `setup --silent` does; when it finishes,
// the uninstaller runs on the record it wrote. Checked: no crash, nothing
// around the install is deleted (but an empty folder the script names among
// those its uninstall removes), a finished install leaves its record,
// uninstaller and uninstall entry, and a finished uninstall leaves none of
// the files it lists in the install folder.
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
  MemorySystem system("D:\\SETUP.EXE");
  LayDisc(system);
  LayBystanders(system);
  system.AddFile("D:\\setup.ini", std::string(reinterpret_cast<const char*>(data), size));

  std::ostringstream said;
  StepLog log(nullptr);
  {
    ConsoleUi ui(said);
    MessageFormOptions options;
    options.unattended = true;
    TMessageForm form(system, ui, log, options);
    form.FormCreate();
    ui.SetDirEdit(kInstallFolder);
    ui.Run(form);
    CheckBystanders(system);
    if (!form.Finished()) return 0;
  }

  // A finished install can be found again and undone.
  const Profile script = LoadProfile(system, "D:\\setup.ini").value_or(Profile{});
  const std::string title = script.ReadString("SETUP", "TITLE", "");
  const std::string record =
      std::string(kInstallFolder) + "\\" + script.ReadString("SETUP", "UNINSTALL", "");
  if (!system.FileExists(record)) Fail("finished install without its record " + record);
  if (!system.FileExists("C:\\WINDOWS\\zeradiz2.exe")) Fail("finished install without uninstaller");
  if (!system.HasRegistryKey(RegRoot::kLocalMachine, messages::kUninstallKey + title)) {
    Fail("finished install without its uninstall entry");
  }
  const Profile written = LoadProfile(system, record).value_or(Profile{});

  system.SetOwnPath("C:\\WINDOWS\\zeradiz2.exe");
  ConsoleUi ui(said);
  MessageFormOptions options;
  options.unattended = true;
  options.arguments = {record};
  TMessageForm form(system, ui, log, options);
  form.FormCreate();
  ui.Run(form);
  // The record is the one the install wrote: a REMOVE entry of the script
  // may name the empty folder beside the install.
  bool names_empty = false;
  for (int n = 1; !names_empty; ++n) {
    const auto folder = written.Read("SETUP", "REMOVE" + std::to_string(n));
    if (!folder || folder->empty()) break;
    names_empty = FoldCase(NormalisePath(system.DisplayPath(*folder))) == "c:\\empty";
  }
  CheckBystanders(system, names_empty);
  if (!form.Finished()) return 0;
  for (int n = 1;; ++n) {
    const auto file = written.Read("SETUP", "COPY" + std::to_string(n));
    if (!file || file->empty()) break;
    if (OwnedByTheInstall(system, *file) && system.FileExists(*file)) {
      Fail("finished uninstall left " + *file);
    }
  }
  if (system.FileExists(record)) Fail("finished uninstall left its record");
  return 0;
}
