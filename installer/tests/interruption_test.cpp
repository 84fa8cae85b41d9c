// Every install, install over an install and uninstall, stopped at each
// change it makes to the machine in turn, or with that change failing, on
// the machine in memory; then the same run again, then an uninstall. The
// end is always a whole install that uninstalls cleanly or nothing of the
// product, nothing around it is touched, the uninstall of a product
// installed before still works, and a run that did not finish never says it
// did. The registry keeps each change at once (Windows) or all at the flush
// (the Linux layer's store), so the core's order of steps is checked for
// both systems.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/machine.h"
#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/profile.h"
#include "installer/tests/unattended_run.h"

namespace installer::testing {
namespace {

using fuzz::MemorySystem;
using Fault = MemorySystem::Fault;

constexpr char kFolder[] = "C:\\Games\\Felo";
constexpr char kRecord[] = "C:\\Games\\Felo\\UNINST.INI";
constexpr char kOtherRecord[] = "C:\\Games\\Other\\UNINST.INI";
constexpr char kUninstaller[] = "C:\\WINDOWS\\zeradiz2.exe";

// The product's files as the install leaves them.
const std::pair<const char*, const char*> kInstalled[] = {
    {"C:\\Games\\Felo\\GAME.EXE", "game"},       {"C:\\Games\\Felo\\DATA\\A.BMP", "a"},
    {"C:\\Games\\Felo\\DATA\\B.BMP", "bb"},      {"C:\\Games\\Felo\\DATA\\SUB\\C.TXT", "c"},
    {"C:\\Games\\Felo\\FELO.INI", "[FELO]\r\n"}, {"C:\\Programs\\G\\T\\T.lnk", nullptr},
};

// A run of one program: how it ended.
struct Ended {
  bool finished = false;
  bool killed = false;
};

Ended Run(MemorySystem& system, const std::string& program, std::vector<std::string> arguments,
          const std::string& folder) {
  Ended ended;
  try {
    ended.finished = RunUnattended(system, program, std::move(arguments), folder);
  } catch (const MemorySystem::Killed&) {
    ended.killed = true;
  }
  system.EndProgram();
  return ended;
}

Ended Install(MemorySystem& system) { return Run(system, "D:\\SETUP.EXE", {}, kFolder); }
Ended Uninstall(MemorySystem& system, const std::string& record = kRecord) {
  return Run(system, kUninstaller, {record}, "");
}

// The machine before the run: the disc, files around the install, and
// another product installed earlier with the same uninstaller.
void Lay(MemorySystem& system, bool registry_at_flush) {
  system.KeepRegistryAtFlush(registry_at_flush);
  fuzz::LayDisc(system);
  fuzz::LayBystanders(system);
  system.AddFile("D:\\setup.ini",
                 "[SETUP]\r\nTITLE=T\r\nGROUP=G\r\nUNINSTALL=UNINST.INI\r\nCOPY1=GAME.EXE,$\r\n"
                 "COPY2=DATA\\*.*,$\\DATA\r\nCOPY3=DATA\\SUB\\*.*,$\\DATA\\SUB\r\n"
                 "REG1=open,HKEY_CURRENT_USER\\Software\\Felo\r\nREG2=string,Path,$\r\n"
                 "START1=GAME.EXE,T\r\nCFGNAME=$\\FELO.INI\r\nCFG1=[FELO]\r\n"
                 "REMOVE1=$\\DATA\\SUB\r\nREMOVE2=$\\DATA\r\nREMOVE3=$\r\n");
  system.AddFile("D:\\OTHER\\SETUP.EXE", "setup");
  system.AddFile("D:\\OTHER\\O.TXT", "o");
  system.AddFile("D:\\OTHER\\setup.ini",
                 "[SETUP]\r\nTITLE=O\r\nGROUP=O\r\nUNINSTALL=UNINST.INI\r\nCOPY1=O.TXT,$\r\n"
                 "START1=O.TXT,O\r\nREMOVE1=$\r\n");
  ASSERT_TRUE(Run(system, "D:\\OTHER\\SETUP.EXE", {}, "C:\\Games\\Other").finished);
}

// Why the product is not whole; empty when it is.
std::string NotWhole(const MemorySystem& system) {
  for (const auto& [path, bytes] : kInstalled) {
    const auto read = system.ReadFile(path);
    if (!read || (bytes != nullptr && *read != bytes)) return std::string("missing ") + path;
  }
  const Profile record = LoadProfile(system, kRecord).value_or(Profile{});
  if (!record.Read("SETUP", "COPY5") || record.Read("SETUP", "COPY6")) return "record";
  if (system.ReadFile(kUninstaller) != "setup") return "uninstaller";
  if (!system.HasRegistryKey(RegRoot::kLocalMachine, std::string(messages::kUninstallKey) + "T") ||
      !system.HasRegistryKey(RegRoot::kCurrentUser, "Software\\Felo")) {
    return "registry";
  }
  return {};
}

// What is left of the product; empty when nothing is.
std::string Left(const MemorySystem& system) {
  for (const std::string& file : system.Files()) {
    const std::string f = FoldCase(file);
    // LINK is a link to someone else's folder inside the install folder.
    if ((f.rfind("c:\\games\\felo\\", 0) == 0 && f.rfind("c:\\games\\felo\\link\\", 0) != 0) ||
        f.rfind("c:\\programs\\g\\t\\", 0) == 0) {
      return "file " + file;
    }
  }
  if (system.DirectoryExists("C:\\Programs\\G\\T")) return "menu folder";
  if (system.HasRegistryKey(RegRoot::kLocalMachine, std::string(messages::kUninstallKey) + "T") ||
      system.HasRegistryKey(RegRoot::kCurrentUser, "Software\\Felo")) {
    return "registry";
  }
  return {};
}

// What went wrong after a run stopped or failed at one change; empty when all is well.
std::string Converges(MemorySystem& system, bool uninstall, const Ended& ended) {
  if (ended.finished && uninstall && !Left(system).empty()) return "finished: " + Left(system);
  if (ended.finished && !uninstall && !NotWhole(system).empty()) {
    return "finished: " + NotWhole(system);
  }
  for (const char* path : fuzz::kBystanders) {
    if (system.ReadFile(path) != "not the product's") return std::string("touched ") + path;
  }
  if (uninstall) {
    // Run again: it finishes, or the record was already gone with all else.
    const bool record_there = system.FileExists(kRecord);
    if (!Uninstall(system).finished && record_there) return "uninstall again did not finish";
  } else {
    if (!Install(system).finished) return "install again did not finish";
    if (!NotWhole(system).empty()) return "install again: " + NotWhole(system);
    if (!Uninstall(system).finished) return "uninstall after it did not finish";
  }
  if (!Left(system).empty()) return "left " + Left(system);
  if (!Uninstall(system, kOtherRecord).finished || system.FileExists("C:\\Games\\Other\\O.TXT")) {
    return "the other product's uninstall";
  }
  return {};
}

enum class Kind { kInstall, kInstallAgain, kUninstall };

struct Sweep {
  Kind kind;
  Fault fault;
  bool registry_at_flush;
};

std::string SweepName(const Sweep& sweep) {
  static constexpr const char* kKinds[] = {"Install", "InstallAgain", "Uninstall"};
  return std::string(kKinds[static_cast<int>(sweep.kind)]) +
         (sweep.fault == Fault::kKill ? "Stopped" : "Failing") +
         (sweep.registry_at_flush ? "RegistryAtFlush" : "RegistryAtOnce");
}

void PrintTo(const Sweep& sweep, std::ostream* out) { *out << SweepName(sweep); }

class InterruptionTest : public ::testing::TestWithParam<Sweep> {};

TEST_P(InterruptionTest, EveryStopOrFailureEndsWholeOrRemovedAfterARerun) {
  const Sweep sweep = GetParam();
  const bool uninstall = sweep.kind == Kind::kUninstall;
  int points = 0;
  for (int at = 1;; ++at) {
    MemorySystem system("D:\\SETUP.EXE");
    Lay(system, sweep.registry_at_flush);
    if (sweep.kind != Kind::kInstall) {
      ASSERT_TRUE(Install(system).finished);
    }
    system.InjectFault(sweep.fault, at);
    const Ended ended = uninstall ? Uninstall(system) : Install(system);
    // Past the run's last change: every change has had its turn.
    if (system.Changes() < at) break;
    ++points;
    system.InjectFault(Fault::kNone, 0);
    EXPECT_EQ(Converges(system, uninstall, ended), "") << "at change " << at;
  }
  EXPECT_GT(points, 10);
  RecordProperty("points", points);
}

const Sweep kSweeps[] = {
    {Kind::kInstall, Fault::kKill, false},      {Kind::kInstall, Fault::kFail, false},
    {Kind::kInstall, Fault::kKill, true},       {Kind::kInstall, Fault::kFail, true},
    {Kind::kInstallAgain, Fault::kKill, false}, {Kind::kInstallAgain, Fault::kFail, false},
    {Kind::kInstallAgain, Fault::kKill, true},  {Kind::kInstallAgain, Fault::kFail, true},
    {Kind::kUninstall, Fault::kKill, false},    {Kind::kUninstall, Fault::kFail, false},
    {Kind::kUninstall, Fault::kKill, true},     {Kind::kUninstall, Fault::kFail, true},
};

INSTANTIATE_TEST_SUITE_P(Runs, InterruptionTest, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<Sweep>& p) {
                           return SweepName(p.param);
                         });

}  // namespace
}  // namespace installer::testing
