// How the installer's time grows with the size of its script and record: an
// uninstall whose record lists 20,000 folders to remove, and an install that
// writes 1,500 registry values. Both run on the Linux layer in a temporary
// home folder, unattended. Reading a key and writing a value must not cost
// more as the script grows, so the time per entry stays flat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "installer/core/message_form.h"
#include "installer/linux/linux_system.h"
#include "installer/ui/console/console_ui.h"

namespace {

namespace fs = std::filesystem;
using namespace installer;

// Owns one folder tree whose name depends only on the process id. Two instances alive at once
// would share it, and the second constructor would wipe the first's files, so each benchmark keeps
// a single one. Copying is deleted because either copy's destructor would remove the tree.
class TempMachine {
 public:
  TempMachine()
      : root_(fs::temp_directory_path() / ("felohop-bench-" + std::to_string(::getpid()))) {
    // A crashed process with the same id may have left files here.
    fs::remove_all(root_);
    fs::create_directories(root_ / "home" / "disc");
    Write(root_ / "home" / "disc" / "setup", "installer");
  }
  ~TempMachine() { fs::remove_all(root_); }
  TempMachine(const TempMachine&) = delete;
  TempMachine& operator=(const TempMachine&) = delete;

  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the caller starts a run.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  linux_layer::LinuxPlaces Places(const fs::path& program) const {
    linux_layer::LinuxPlaces places;
    places.home = (root_ / "home").string();
    places.data_home = (root_ / "home" / "data").string();
    places.config_home = (root_ / "home" / "config").string();
    places.own_path = program.string();
    return places;
  }
  // Runs the program unattended; true when it finished.
  bool Run(const fs::path& program, std::vector<std::string> arguments, const std::string& dir) {
    // System, console, log and form are built anew for each call, so no in-memory state passes
    // between iterations; building them counts in the measured time.
    linux_layer::LinuxSystem system(Places(program));
    std::ostringstream said;
    ConsoleUi ui(said);
    StepLog log(nullptr);
    MessageFormOptions options;
    options.arguments = std::move(arguments);
    options.unattended = true;
    TMessageForm form(system, ui, log, options);
    form.FormCreate();
    // The folder is set between FormCreate and Run. The uninstall passes an empty string and skips
    // this.
    if (!dir.empty()) ui.SetDirEdit(dir);
    ui.Run(form);
    return form.Finished();
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void BM_UninstallWithRemoveEntries(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  TempMachine machine;
  const fs::path dest = machine.root() / "home" / "Games" / "Felo";
  std::string record = "[SETUP]\r\nTITLE=T\r\nGROUP=G\r\n";
  // Only the names d1, d2 and so on go into the record; the benchmark never creates those folders.
  for (int n = 1; n <= entries; ++n) {
    record +=
        "REMOVE" + std::to_string(n) + "=" + (dest / ("d" + std::to_string(n))).string() + "\r\n";
  }
  const fs::path uninstaller = machine.root() / "home" / "data" / "setup-uninstall" / "zeradiz2";
  for (auto _ : state) {
    // Both files are put back before each pass, whatever the last run did to them, with the clock
    // stopped.
    state.PauseTiming();
    TempMachine::Write(dest / "UNINST.INI", record);
    TempMachine::Write(machine.root() / "home" / "data" / "applications" / "G" / "T" / "T.desktop",
                       "x");
    state.ResumeTiming();
    if (!machine.Run(uninstaller, {(dest / "UNINST.INI").string()}, "")) {
      state.SkipWithError("the uninstall did not finish");
      // SkipWithError does not leave the loop by itself.
      break;
    }
  }
  // A similar items-per-second rate at 2000 and 20000 means linear growth.
  state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_UninstallWithRemoveEntries)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_InstallWithRegistryValues(benchmark::State& state) {
  const int values = static_cast<int>(state.range(0));
  TempMachine machine;
  std::string script =
      "[SETUP]\r\nTITLE=T\r\nGROUP=G\r\nUNINSTALL=UNINST.INI\r\nREG1=open,HKEY_CURRENT_"
      "USER\\Software\\Felo\r\n";
  for (int n = 1; n <= values; ++n) {
    // REG1 is the open entry, so numbers run one ahead: 150 values give REG2=Value1 up to
    // REG151=Value150.
    script += "REG" + std::to_string(n + 1) + "=string,Value" + std::to_string(n) + ",$\r\n";
  }
  TempMachine::Write(machine.root() / "home" / "disc" / "setup.ini", script);
  const fs::path dest = machine.root() / "home" / "Games" / "Felo";
  for (auto _ : state) {
    state.PauseTiming();
    // Each install starts without the config folder; files under the destination stay from earlier
    // passes.
    fs::remove_all(machine.root() / "home" / "config");
    state.ResumeTiming();
    if (!machine.Run(machine.root() / "home" / "disc" / "setup", {}, dest.string())) {
      state.SkipWithError("the install did not finish");
      break;
    }
  }
  // The REG1 open entry is not counted.
  state.SetItemsProcessed(state.iterations() * values);
}
BENCHMARK(BM_InstallWithRegistryValues)->Arg(150)->Arg(1500)->Unit(benchmark::kMillisecond);

}  // namespace
