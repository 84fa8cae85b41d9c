// One unattended run of setup or its uninstaller on the in-memory system,
// for the tests that drive the core without a real machine.
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/memory_system.h"
#include "installer/core/message_form.h"
#include "installer/core/step_log.h"
#include "installer/ui/console/console_ui.h"

namespace installer::testing {

// Runs `program` (setup, or the uninstaller with its record among
// `arguments`), with `folder` typed into the folder box when it is not
// empty. Returns whether the run finished; what it said goes to `said` when
// given. A stop the memory system injects (MemorySystem::Killed) goes through
// to the caller, before anything is written to `said`.
inline bool RunUnattended(fuzz::MemorySystem& system, const std::string& program,
                          std::vector<std::string> arguments, const std::string& folder,
                          std::string* said = nullptr) {
  system.SetOwnPath(program);
  std::ostringstream out;
  StepLog log(nullptr);
  ConsoleUi ui(out);
  MessageFormOptions options;
  options.unattended = true;
  options.arguments = std::move(arguments);
  TMessageForm form(system, ui, log, options);
  form.FormCreate();
  if (!folder.empty()) ui.SetDirEdit(folder);
  ui.Run(form);
  if (said != nullptr) *said = out.str();
  return form.Finished();
}

}  // namespace installer::testing
