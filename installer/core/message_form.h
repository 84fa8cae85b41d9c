// The installer's main dialog and everything it decides: reading the script
// at start-up, the install run behind the start button, the uninstall record
// and the uninstall run. It reaches the machine through ISystem and the person
// through IInstallerUi, and receives the person's actions as IInstallerEvents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

  // Start-up in the order it runs: the script (or record) read, the
  // PC-9821 question, then the uninstall or the main dialog filled.
  // LoadScript returns why the file cannot be used (empty when it can).
  std::string LoadScript(const std::string& path, bool exists);
  void AskPc98();
  void StartUnInstall(const std::string& record, bool exists, std::string refusal);
  // Removes the record's folder when it is there and empty; true when it went.
  bool RemoveFolderLeftEmpty(const std::string& record);
  void StartInstall(std::string refusal);
  void ReadScript(const Profile& script);
  void ReadList(const Profile& script, const std::string& name, std::vector<std::string>& list);
  // A text value, noting the key when its value was cut.
  std::string ReadValue(const Profile& script, const std::string& key, const std::string& fallback);
  // The first value of the script that would climb out of its folder
  // (".." parts, or a path where a name is asked for) or names a file or
  // folder Windows would take for another (a device, a name ending in a
  // dot), as "KEY=value"; empty when there is none.
  std::string UnusableValue() const;

  // The checks of the start button, in the order they are made.
  // Why the typed folder cannot be the destination (it is made normal
  // first); nullptr when it can.
  const char* FolderRefusal(std::string& typed) const;
  // False (after saying so) when the drive has too little free space.
  bool EnoughSpace();
  // Finds the files of every COPY entry (the sizing pass) and checks that
  // the record can name each thing the run will write; false (after saying
  // why) when the script cannot be installed at all.
  bool PlanCopies();
  bool CheckRecordable();
  // False (after saying so) when the configuration file would replace a
  // file that is not the product's own.
  bool ConfigMayBeWritten();
  // True when the record an earlier install left in the destination lists
  // the file as the product's (outside the destination only when trusted).
  bool ListedAsOwn(const std::string& path);
  // The destination folder itself or a path below it, as text.
  bool InDestination(const std::string& path) const;
  // The configuration file's bytes; nullopt when a line has no code page 932 form.
  std::optional<std::string> ConfigBytes();
  // Makes a missing destination (asking first); false when the click ends.
  bool MadeDestination();
  // Offers the DirectX setup when the system's is too old; true when that
  // ended the program.
  bool OfferedDirectX();

  // The install run and its steps, in the order they run.
  void RunInstall();
  void CopyFiles();
  bool CopyOneFile(const std::string& name, const std::string& folder,
                   const std::string& destination);
  void WriteRegistry();
  void WriteConfigFile();
  void RegisterStartMenu();
  bool CreateShortcut(const std::string& dest_dir, const std::string& target,
                      const std::string& name, const std::string& group);
  void MakeUnInstallData();
  bool CopyUninstaller();
  void WriteUninstallEntry();
  void ReportFinished();

  // The folder SRC names ("\" is the folder that holds the program).
  std::string SourceFolder();
  // Folder and file-name part of a COPY source, relative to SourceFolder().
  void SourceOf(const std::string& source, std::string& folder, std::string& name);
  // Files a COPY source matches (no folders, hidden or system files).
  std::vector<FoundFile> MatchingFiles(const std::string& folder, const std::string& name);
  // The files one COPY entry copies, found before the run (the PC-9821
  // source's in PC-9821 mode).
  struct PlannedCopy {
    std::string folder;
    std::vector<FoundFile> files;
  };
  // Copies one planned file and moves the progress bar; false when the copy
  // failed (the run then ends as after a cancel).
  bool CopyPlannedFile(const PlannedCopy& copy, const FoundFile& file,
                       const std::string& destination, std::int64_t divisor,
                       std::int64_t& progress);
  // The keys and values of the record, the entries of an earlier record
  // that this install does not list included (only those inside the
  // destination folder, unless the earlier record is trusted).
  std::vector<std::pair<std::string, std::string>> RecordValues(const Profile& earlier,
                                                                bool trusted);
  // The error text for a value the record cannot hold as it is; empty when it can.
  std::string RecordRefusal(const std::string& value) const;
  // What went wrong in a step, said only once the step has let the
  // registry go (the registry is flushed before any box is shown).
  struct StepFailure {
    enum class Kind { kNone, kRegistry, kPlatform } kind = Kind::kNone;
    std::string text;  // the platform error's text
  };
  StepFailure WriteRegistryValues();
  void Report(const StepFailure& failure);
  // The registry could not be written: say so (and why, where the system
  // can) and end the run.
  void RegistryFailure();
  // A failure the platform reports: shown in the error box; the run ends as
  // after a registry failure.
  void PlatformError(const std::string& text);
  // The text followed by the system's word on why the last call failed.
  std::string WithCause(const std::string& text) const;

  // The uninstall run and its steps, in the order they run; each is false
  // when the run stops there (after saying why). What one run leaves, the
  // next finishes: something already gone is done.
  struct UninstallRun;
  bool RunUnInstall();
  // The folder from which `path` may be deleted without following a link:
  // the install folder for what lies in it, its own folder for what a
  // trusted record names outside; nullopt when it is left alone (and
  // counted, unless it is not there).
  std::optional<std::string> DeletionTop(UninstallRun& run, const std::string& path);
  // True unless an entry outside the install folder is known to be gone.
  bool OutsideStillThere(const std::string& path) const;
  bool DeleteProductFiles(UninstallRun& run);
  bool RemoveStartMenuFolder(UninstallRun& run);
  bool RemoveGroupFolder(UninstallRun& run);
  bool DeleteRegistryKeys(UninstallRun& run);
  // Deletes the product's uninstall entry (when it names this record) and writes that.
  bool DeleteUninstallEntry(UninstallRun& run);
  // Says that the registry could not be written, and why; false.
  bool RegistryNotWritten();
  // Writes the uninstall entry this run deleted back while the record stays.
  void RestoreEntry(const UninstallRun& run);
  bool RemoveFoldersAndRecord(UninstallRun& run);
  bool RemoveOneFolder(UninstallRun& run, const std::string& folder);
  bool DeleteRecord(UninstallRun& run);
  bool ReportLeftAlone(const UninstallRun& run);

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
  std::vector<PlannedCopy> copies_;    // one for each COPY entry, in order
  std::int64_t copy_total_ = 0;        // the bytes the sizing pass found
  std::string record_digest_;          // of the record as this run wrote it
};

}  // namespace installer
