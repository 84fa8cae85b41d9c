// The uninstall run: files, Start-menu folder, group folder, registry keys,
// then the folders and the record, without showing anything until the end.
// It deletes only inside the install folder (the folder of the record) and
// the product's own Start-menu folder, reaching each file from there without
// following a link; whatever the record names elsewhere is left alone and
// reported.
//
// Every step can run again: what is already gone is done. The files go
// first, and while one of them stays, everything that finds the product
// again (its menu entry, its uninstall entry and the record) stays too. The
// record goes last, once all it lists is gone, at the turn of its own folder.
#include <unordered_set>

#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/path_rules.h"
#include "installer/core/text.h"

namespace installer {

struct TMessageForm::UninstallRun {
  std::string record;          // as given on the command line
  std::string install_folder;  // the record's folder, native and normal
  std::string programs;        // the Programs folder of the Start menu
  std::string group_folder;
  std::string start_folder;  // the product's own menu folder
  bool menu_ours = false;    // reached from the Programs folder through no link
  bool record_gone = false;
  // Entries of the record that point outside what the uninstall may touch.
  int left_alone = 0;
  std::vector<std::string> not_removed;

  void LeaveAlone(StepLog& log, const ISystem& system, const std::string& what) {
    ++left_alone;
    log.Line("left alone, outside the install folder: " + system.DisplayPath(what));
  }
};

bool TMessageForm::RunUnInstall() {
  UninstallRun run;
  run.programs = system_.GetSpecialFolder(SpecialFolder::kPrograms);
  if (run.programs.empty()) {
    Box(BoxType::kError, BoxButtons::kOk, messages::kCannotOpenFolder);
    return false;
  }
  run.record = options_.arguments.front();
  run.install_folder = ExtractFileDir(NormalisePath(system_.DisplayPath(run.record)));
  run.group_folder = run.programs + "\\" + s_.Group;
  run.start_folder = run.group_folder + "\\" + s_.Title;
  run.menu_ours = LiesInside(system_, run.start_folder, run.programs, LastPart::kNoLink);
  return DeleteProductFiles(run) && RemoveStartMenuFolder(run) && RemoveGroupFolder(run) &&
         DeleteRegistryKeys() && RemoveFoldersAndRecord(run) && ReportLeftAlone(run);
}

bool TMessageForm::DeleteProductFiles(UninstallRun& run) {
  // Their folders join the folders to remove, in the order of their first file.
  std::unordered_set<std::string> known;
  for (const std::string& r : s_.RemoveList) known.insert(FoldCase(r));
  for (const std::string& file : s_.CopyList) {
    if (!LiesInside(system_, file, run.install_folder, LastPart::kMayBeLink)) {
      run.LeaveAlone(log_, system_, file);
      continue;
    }
    const std::string folder = ExtractFileDir(file);
    if (known.insert(FoldCase(folder)).second) s_.RemoveList.push_back(folder);
    switch (system_.DeleteFileBelow(run.install_folder, file)) {
      case Removal::kRemoved:
      case Removal::kAlreadyGone:
      case Removal::kNotEmpty:
        log_.Line("delete " + file);
        break;
      case Removal::kThroughLink:
        run.LeaveAlone(log_, system_, file);
        break;
      case Removal::kFailed:
        run.not_removed.push_back(file);
        log_.Line("not deleted " + file);
        break;
    }
  }
  if (run.not_removed.empty()) return true;
  log_.Line(std::to_string(run.not_removed.size()) +
            " files could not be deleted; the menu entry, the record and the uninstall entry stay");
  Box(BoxType::kError, BoxButtons::kOk,
      WithCause(messages::kFilesRemainBefore + std::to_string(run.not_removed.size()) +
                messages::kFilesRemainAfter + system_.DisplayPath(run.not_removed.front())));
  return false;
}

bool TMessageForm::RemoveStartMenuFolder(UninstallRun& run) {
  if (!run.menu_ours) {
    run.LeaveAlone(log_, system_, run.start_folder);
    return true;
  }
  // A menu folder the user deleted, or an earlier run removed, is done.
  if (!system_.DirectoryExists(run.start_folder)) {
    log_.Line("menu folder already gone " + system_.DisplayPath(run.start_folder));
    return true;
  }
  for (const FoundFile& f : system_.FindFiles(run.start_folder + "\\*.*")) {
    if (f.directory || f.system) continue;
    const std::string shortcut = run.start_folder + "\\" + f.name;
    const Removal removal = system_.DeleteFileBelow(run.programs, shortcut);
    if (removal == Removal::kFailed) {
      Box(BoxType::kError, BoxButtons::kOk,
          WithCause(messages::kFilesRemainBefore + std::string("1") + messages::kFilesRemainAfter +
                    system_.DisplayPath(shortcut)));
      return false;
    }
    if (removal == Removal::kThroughLink) {
      run.LeaveAlone(log_, system_, shortcut);
    } else {
      log_.Line("delete " + system_.DisplayPath(shortcut));
    }
  }
  // A folder the user put into it keeps it; that is no failure.
  const Removal removal = system_.RemoveDirectoryBelow(run.programs, run.start_folder);
  if (removal == Removal::kFailed) {
    Box(BoxType::kError, BoxButtons::kOk,
        WithCause(messages::kCannotRemoveFolder + system_.DisplayPath(run.start_folder)));
    return false;
  }
  log_.Line((removal == Removal::kNotEmpty ? "keep folder " : "remove folder ") +
            system_.DisplayPath(run.start_folder));
  return true;
}

bool TMessageForm::RemoveGroupFolder(UninstallRun& run) {
  if (!run.menu_ours || !system_.DirectoryExists(run.group_folder)) return true;
  // Only when nothing but "." and ".." is left in it.
  for (const FoundFile& f : system_.FindFiles(run.group_folder + "\\*.*")) {
    if (f.system) continue;
    if (!f.directory || f.name.empty() || f.name[0] != '.') return true;
  }
  const Removal removal = system_.RemoveDirectoryBelow(run.programs, run.group_folder);
  if (removal == Removal::kFailed) {
    Box(BoxType::kError, BoxButtons::kOk,
        WithCause(messages::kCannotRemoveFolder + system_.DisplayPath(run.group_folder)));
    return false;
  }
  log_.Line("remove folder " + system_.DisplayPath(run.group_folder));
  return true;
}

bool TMessageForm::DeleteRegistryKeys() {
  // A key already gone is done (a key opened twice is deleted twice). One
  // that is there and stays keeps the record, so that the uninstall can run
  // again. All is kept or lost in one write; only then do the folders and
  // the record go, so that an entry never names a record that is gone.
  bool refused = false;
  auto remove = [&](RegRoot root, const std::string& key, const std::string& shown) {
    const bool removed = system_.RegDeleteTree(root, key) != Removal::kFailed;
    refused = refused || !removed;
    log_.Line((removed ? "registry delete " : "registry not deleted ") + shown);
  };
  if (!s_.Title.empty()) {
    remove(RegRoot::kLocalMachine, messages::kUninstallKey + s_.Title,
           std::string("HKEY_LOCAL_MACHINE\\") + messages::kUninstallKey + s_.Title);
  }
  for (const std::string& entry : s_.RegList) {
    int position = 1;
    const std::string root = NextField(entry, '\\', position);
    const std::string key = NextField(entry, ',', position);
    // A key that is empty would name the whole root.
    if (key.find_first_not_of('\\') == std::string::npos) {
      log_.Line("registry entry without a key, left alone: " + entry);
      continue;
    }
    remove(RootKeyFromName(root), key, entry);
  }
  if (system_.RegFlush() && !refused) return true;
  log_.Line("registry not written");
  const std::string cause = system_.FailureText();
  Box(BoxType::kError, BoxButtons::kOk,
      cause.empty() ? std::string(messages::kRegistryFailure)
                    : messages::kRegistryNotWritten + cause);
  return false;
}

bool TMessageForm::RemoveFoldersAndRecord(UninstallRun& run) {
  // The folders that hold no file any more: the install folder and folders
  // inside it. The record goes at its own folder's turn when nothing else
  // is left there, else once every folder has had its turn.
  for (const std::string& folder : s_.RemoveList) {
    if (!RemoveOneFolder(run, folder)) return false;
  }
  return run.record_gone || DeleteRecord(run);
}

bool TMessageForm::RemoveOneFolder(UninstallRun& run, const std::string& folder) {
  const bool install_folder = NormalisePath(system_.DisplayPath(folder)) == run.install_folder;
  if (!install_folder && !LiesInside(system_, folder, run.install_folder, LastPart::kMayBeLink)) {
    run.LeaveAlone(log_, system_, folder);
    return true;
  }
  const std::string record_name = ExtractFileName(run.record);
  bool holds_more = false;
  for (const FoundFile& f : system_.FindFiles(folder + "\\*.*")) {
    if (f.name == "." || f.name == "..") continue;
    // The record and a temporary one beside it do not keep their folder.
    if (install_folder && (f.name == record_name || f.name == record_name + kTemporarySuffix)) {
      continue;
    }
    // A file keeps its folder: the system would refuse to remove it.
    if (!f.directory && !f.system) return true;
    holds_more = true;
  }
  if (install_folder) {
    // The record waits for every other folder while a folder is left in its own.
    if (holds_more) return true;
    if (!run.record_gone && !DeleteRecord(run)) return false;
  }
  const std::string top = install_folder ? ExtractFileDir(run.install_folder) : run.install_folder;
  const Removal removal = system_.RemoveDirectoryBelow(top, folder);
  if (removal == Removal::kThroughLink) run.LeaveAlone(log_, system_, folder);
  if (removal == Removal::kFailed) {
    Box(BoxType::kError, BoxButtons::kOk,
        WithCause(messages::kCannotRemoveFolder + system_.DisplayPath(folder)));
    return false;
  }
  log_.Line((removal == Removal::kRemoved ? "remove folder " : "keep folder ") + folder);
  return true;
}

bool TMessageForm::DeleteRecord(UninstallRun& run) {
  // A temporary record of an install that was stopped goes first: it was
  // never read, and it would keep the install folder.
  for (const std::string& file : {run.record + kTemporarySuffix, run.record}) {
    const Removal removal = system_.DeleteFileBelow(run.install_folder, file);
    if (removal == Removal::kFailed) {
      Box(BoxType::kError, BoxButtons::kOk,
          WithCause(messages::kFilesRemainBefore + std::string("1") + messages::kFilesRemainAfter +
                    system_.DisplayPath(file)));
      return false;
    }
    if (removal == Removal::kRemoved) log_.Line("delete " + system_.DisplayPath(file));
  }
  run.record_gone = true;
  return true;
}

bool TMessageForm::ReportLeftAlone(const UninstallRun& run) {
  if (run.left_alone == 0) return true;
  log_.Line(std::to_string(run.left_alone) + " entries outside the install folder were left alone");
  Box(BoxType::kError, BoxButtons::kOk,
      messages::kLeftAloneBefore + std::to_string(run.left_alone) + messages::kLeftAloneAfter);
  return false;
}

}  // namespace installer
