// The installer's main dialog and everything it decides: reading the script
// at start-up, the install run behind the start button, the uninstall record
// and the uninstall run. It reaches the machine through ISystem and the person
// through IInstallerUi, and receives the person's actions as IInstallerEvents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "installer/core/step_log.h"
#include "installer/core/system.h"
#include "installer/core/ui.h"

namespace installer {

class Profile;

// The registry root a script names: HKEY_LOCAL_MACHINE for that name (in any
// case), HKEY_CURRENT_USER for any other.
RegRoot RootKeyFromName(const std::string& name);

// What start-up read from the script and what the install run collected.
struct MessageFormState {
  std::int32_t RequiredMB = 0;
  std::string WinDrive;
  std::string SourceRoot;
  std::string Title;
  std::string DestDir;
  std::string SrcDir;
  std::string Group;
  std::string UnInstallName;
  std::string CfgName;
  std::string Execute;
  std::vector<std::string> CopyList;
  std::vector<std::string> RegList;
  std::vector<std::string> StartList;
  std::vector<std::string> RemoveList;
  std::vector<std::string> InstalledFiles;
  std::vector<std::string> RegKeys;
  std::vector<std::string> CfgList;
  std::int32_t NeedDirectX = 0;
  bool Installing = false;
  bool UnInstallMode = false;
  bool Cancelled = false;
  bool NetworkSource = false;
  bool PC98Mode = false;
  bool PC98Check = false;
};

struct MessageFormOptions {
  // Command-line arguments without the options; the first names the
  // uninstall record in uninstall mode.
  std::vector<std::string> arguments;
  // No person is there: a missing destination folder is made without
  // asking, and the uninstall ends without its completion message.
  bool unattended = false;
};

class TMessageForm final : public IInstallerEvents {
 public:
  // `system`, `ui` and `log` must outlive the form.
  TMessageForm(ISystem& system, IInstallerUi& ui, StepLog& log, MessageFormOptions options);

  // Start-up: decides the mode, reads the script, asks the PC-9821 question,
  // fills the main dialog, or runs the whole uninstall.
  void FormCreate();

  // IInstallerEvents
  void FormShow() override;
  void OkButtonClick() override;
  void CancelButtonClick() override;
  void CopyCancelButtonClick() override;
  bool FormCloseQuery() override;
  void BackdropActivated() override;

  // Replaces the macro characters "#", "@", "$" and "~" of a script value.
  std::string ExpandMacros(const std::string& value);

  // True when an install run or an uninstall run went through to its end.
  bool Finished() const { return finished_; }
  // True once the main dialog has closed (the program ends).
  bool Closed() const { return closed_; }

  const MessageFormState& state() const { return s_; }

 private:
  // Closes the main dialog after FormCloseQuery allows it.
  void Close();
  // Asks the closing question while an install run is under way.
  bool MayClose();
  // Frees the lists (the main dialog has closed).
  void FormClose();

  void ReadScript(const Profile& script);
  void ReadList(const Profile& script, const std::string& name, std::vector<std::string>& list);
  // A text value, noting the key when its value was cut.
  std::string ReadValue(const Profile& script, const std::string& key, const std::string& fallback);
  // The first value of the script that would climb out of its folder
  // (".." parts, or a path where a name is asked for), as "KEY=value";
  // empty when there is none.
  std::string EscapingValue() const;

  // Install run steps.
  void CopyFiles();
  bool CopyOneFile(const std::string& name, const std::string& folder,
                   const std::string& destination);
  void WriteRegistry();
  void WriteConfigFile();
  void RegisterStartMenu();
  void CreateShortcut(const std::string& dest_dir, const std::string& target,
                      const std::string& name, const std::string& group);
  void MakeUnInstallData();
  // Folder and file-name part of a COPY source, relative to SrcDir.
  void SourceOf(const std::string& source, std::string& folder, std::string& name);
  // Files a COPY source matches (no folders, hidden or system files).
  std::vector<FoundFile> MatchingFiles(const std::string& folder, const std::string& name);
  // What went wrong in a step, said only once the step has let the
  // registry go (the registry is flushed before any box is shown).
  struct StepFailure {
    enum class Kind { kNone, kRegistry, kPlatform } kind = Kind::kNone;
    std::string text;  // the platform error's text
  };
  StepFailure WriteRegistryValues();
  void Report(const StepFailure& failure);
  // The registry step could not open a key: say so and end the run.
  void RegistryFailure();
  // A failure the platform reports: shown in the error box; the run ends as
  // after a registry failure.
  void PlatformError(const std::string& text);

  // Uninstall run; false when it stopped early.
  bool RunUnInstall();

  // UI calls that also go to the step log.
  BoxAnswer Box(BoxType type, BoxButtons buttons, const std::string& text);
  void ShowForm(const std::string& caption, const std::string& text);
  void SetCopyLabel(const std::string& text);

  ISystem& system_;
  IInstallerUi& ui_;
  StepLog& log_;
  MessageFormOptions options_;
  MessageFormState s_;
  bool finished_ = false;
  bool closed_ = false;
  bool in_run_ = false;                // inside the steps of the install run
  bool run_over_ = false;              // the install run has stopped (it cannot go on)
  bool record_unusable_ = false;       // uninstall refused: the record cannot be trusted
  bool script_refused_ = false;        // install refused at start-up: the script cannot be used
  std::vector<std::string> cut_keys_;  // keys whose values were longer than a value may be
};

}  // namespace installer
