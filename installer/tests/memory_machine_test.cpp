// The core's runs on the machine in memory (fuzz/memory_system.h), which has
// drive letters as Windows has: where a disc's "\" lies.
#include <gtest/gtest.h>

#include <sstream>

#include "fuzz/machine.h"
#include "installer/core/message_form.h"
#include "installer/ui/console/console_ui.h"

namespace installer::testing {
namespace {

using fuzz::MemorySystem;

// Installs unattended into fuzz::kInstallFolder; true when it finished.
bool Install(MemorySystem& system) {
  std::ostringstream said;
  StepLog log(nullptr);
  ConsoleUi ui(said);
  MessageFormOptions options;
  options.unattended = true;
  TMessageForm form(system, ui, log, options);
  form.FormCreate();
  ui.SetDirEdit(fuzz::kInstallFolder);
  ui.Run(form);
  return form.Finished();
}

TEST(MemoryMachineTest, DiscTopIsTheFolderOfSetupWhenItIsNotTheTopOfADrive) {
  // A disc copied or unzipped into a folder: SRC's "\" is that folder, not
  // the top of its drive; on a real disc both are the same place.
  for (const std::string top : {"D:\\", "D:\\COPIES\\FELO\\"}) {
    MemorySystem system(top + "SETUP.EXE");
    system.AddFile(top + "SETUP.EXE", "setup");
    system.AddFile(top + "GAME.EXE", "game");
    system.AddFile(top + "DATA\\A.BMP", "a");
    system.AddFile(top + "setup.ini",
                   "[SETUP]\r\nTITLE=T\r\nGROUP=G\r\nUNINSTALL=UNINST.INI\r\nCOPY1=GAME.EXE,$\r\n"
                   "COPY2=DATA\\*.*,$\\DATA\r\nSTART1=GAME.EXE,T\r\n");
    EXPECT_TRUE(Install(system)) << top;
    EXPECT_EQ(system.ReadFile("C:\\Games\\Felo\\GAME.EXE"), "game") << top;
    EXPECT_EQ(system.ReadFile("C:\\Games\\Felo\\DATA\\A.BMP"), "a") << top;
  }
}

}  // namespace
}  // namespace installer::testing
