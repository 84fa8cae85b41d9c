// The uninstall run: files, Start-menu folder, group folder, registry keys,
// then the folders and the record, without showing anything until the end.
// It deletes only inside the install folder (the folder of the record) and
// the product's own Start-menu folder, reaching each file from there without
// following a link; whatever the record names elsewhere is left alone and
// reported. A record that the product's uninstall entry vouches for (it
// names the record and holds its digest) may also delete what the install
// wrote outside its folder and its registry keys; any other record may not.
//
// Every step can run again: what is already gone is done. The files go
// first, and while one of them stays, everything that finds the product
// again (its menu entry, its uninstall entry and the record) stays too. The
// record goes last, once all it lists is gone, at the turn of its own folder.
#include <optional>
#include <unordered_set>

#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/path_rules.h"
#include "installer/core/text.h"
#include "installer/core/uninstall_entry.h"

namespace installer {

struct TMessageForm::UninstallRun {
  std::string record;          // as given on the command line
  std::string install_folder;  // the record's folder, native and normal
  std::string programs;        // the Programs folder of the Start menu
  std::string group_folder;
  std::string start_folder;  // the product's own menu folder
  bool menu_ours = false;    // reached from the Programs folder through no link
  RecordTrust trust;         // what the product's uninstall entry says of the record
  bool entry_deleted = false;
  bool record_gone = false;
  // Entries of the record that point outside what the uninstall may touch,
  // and registry keys of a record that is not trusted.
  int left_alone = 0;
  int keys_left = 0;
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
  run.trust = CheckRecord(system_, s_.Title, run.record, system_.ReadFile(run.record));
  log_.Line(run.trust.trusted ? "the record is the one its install wrote"
                              : "the record does not match its uninstall entry: nothing outside "
                                "the install folder and no registry key of it goes");
  const bool done = DeleteProductFiles(run) && RemoveStartMenuFolder(run) &&
                    RemoveGroupFolder(run) && DeleteRegistryKeys(run) &&
                    RemoveFoldersAndRecord(run);
  // While the record stays, so does the entry that finds it again.
  if (!run.record_gone) RestoreEntry(run);
  return done && ReportLeftAlone(run);
}

bool TMessageForm::OutsideStillThere(const std::string& path) const {
  // A path on a share is never looked at for a record that is not trusted:
  // it counts as left alone without a server being asked.
  const PathParts p = SplitPath(system_.DisplayPath(path));
  const bool local = p.top.size() == 1 || (p.top.size() == 3 && p.top[1] == ':');
  return !local || system_.FileExists(path) || system_.DirectoryExists(path) ||
         system_.IsLink(path);
}

std::optional<std::string> TMessageForm::DeletionTop(UninstallRun& run, const std::string& path) {
  const std::string native = NormalisePath(system_.DisplayPath(path));
  if (IsBelow(system_, path, run.install_folder)) {
    if (LiesInside(system_, path, run.install_folder, LastPart::kMayBeLink) &&
        !HasReservedPartBelow(system_, path, run.install_folder)) {
      return run.install_folder;
    }
  } else if (run.trust.trusted) {
    // What the install itself wrote outside its folder (a configuration
    // file in the Windows folder), from the folder it lies in.
    if (!SplitPath(native).parts.empty() && !IsReservedName(ExtractFileName(native))) {
      return ExtractFileDir(native);
    }
  } else if (!OutsideStillThere(path)) {
    log_.Line("outside the install folder, not there: " + native);
    return std::nullopt;
  }
  run.LeaveAlone(log_, system_, path);
  return std::nullopt;
}

bool TMessageForm::DeleteProductFiles(UninstallRun& run) {
  // Their folders join the folders to remove, in the order of their first file.
  std::unordered_set<std::string> known;
  for (const std::string& r : s_.RemoveList) known.insert(FoldCase(r));
  for (const std::string& file : s_.CopyList) {
    const std::optional<std::string> top = DeletionTop(run, file);
    if (!top) continue;
    const std::string folder = ExtractFileDir(file);
    if (*top == run.install_folder && known.insert(FoldCase(folder)).second) {
      s_.RemoveList.push_back(folder);
    }
    switch (system_.DeleteFileBelow(*top, file)) {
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

bool TMessageForm::DeleteRegistryKeys(UninstallRun& run) {
  // A key already gone is done (a key opened twice is deleted twice). One
  // that is there and stays keeps the record, so that the uninstall can run
  // again. The keys are written first, the uninstall entry after them in a
  // write of its own: a run stopped between the two, or inside the first
  // (the Linux store replaces a file for each root), still finds the entry
  // that vouches for the record, and deletes what is left. Only then do the
  // folders and the record go, so that an entry never names a record that
  // is gone.
  bool refused = false;
  for (const std::string& entry : s_.RegList) {
    int position = 1;
    const std::string root = NextField(entry, '\\', position);
    const std::string key = NextField(entry, ',', position);
    if (NamesWholeRoot(key)) {
      log_.Line("registry entry without a key, left alone: " + entry);
      continue;
    }
    if (run.trust.trusted) {
      const bool removed = system_.RegDeleteTree(RootKeyFromName(root), key) != Removal::kFailed;
      refused = refused || !removed;
      log_.Line((removed ? "registry delete " : "registry not deleted ") + entry);
    } else if (system_.RegKeyExists(RootKeyFromName(root), key)) {
      ++run.keys_left;
      log_.Line("registry key of a record that is not trusted, left alone: " + entry);
    }
  }
  // What was deleted is kept even when a key stays.
  const bool written = system_.RegFlush();
  if (!written || refused) return RegistryNotWritten();
  return DeleteUninstallEntry(run);
}

bool TMessageForm::DeleteUninstallEntry(UninstallRun& run) {
  // The entry of the same product installed again elsewhere names that
  // record, and is that install's.
  const std::string key = UninstallEntryKey(s_.Title);
  const std::string shown = "HKEY_LOCAL_MACHINE\\" + key;
  if (run.trust.entry_names_it) {
    const Removal removal = system_.RegDeleteTree(RegRoot::kLocalMachine, key);
    if (removal == Removal::kFailed) {
      log_.Line("registry not deleted " + shown);
      system_.RegFlush();
      return RegistryNotWritten();
    }
    log_.Line("registry delete " + shown);
    run.entry_deleted = removal == Removal::kRemoved;
  } else if (run.trust.entry_there) {
    log_.Line("uninstall entry of another record kept: " + run.trust.uninstall_string);
  }
  return system_.RegFlush() || RegistryNotWritten();
}

bool TMessageForm::RegistryNotWritten() {
  log_.Line("registry not written");
  const std::string cause = system_.FailureText();
  Box(BoxType::kError, BoxButtons::kOk,
      cause.empty() ? std::string(messages::kRegistryFailure)
                    : messages::kRegistryNotWritten + cause);
  return false;
}

void TMessageForm::RestoreEntry(const UninstallRun& run) {
  const std::string key = UninstallEntryKey(s_.Title);
  // A deletion the registry did not keep left the entry where it was.
  if (!run.entry_deleted || system_.RegKeyExists(RegRoot::kLocalMachine, key)) return;
  const bool restored =
      system_.RegCreateKey(RegRoot::kLocalMachine, key) &&
      system_.RegSetString(RegRoot::kLocalMachine, key, "DisplayName", s_.Title) &&
      system_.RegSetString(RegRoot::kLocalMachine, key, "UninstallString",
                           run.trust.uninstall_string) &&
      system_.RegSetString(RegRoot::kLocalMachine, key, kRecordDigestValue, run.trust.digest);
  const bool kept = system_.RegFlush() && restored;
  log_.Line(kept ? "uninstall entry written back: its record stays"
                 : "uninstall entry could not be written back");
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
  std::optional<std::string> top;
  if (install_folder) {
    top = ExtractFileDir(run.install_folder);
  } else {
    top = DeletionTop(run, folder);
    if (!top) return true;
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
  const Removal removal = system_.RemoveDirectoryBelow(*top, folder);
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
    // A record that is a link to a file elsewhere: that file is not the product's.
    if (removal == Removal::kThroughLink) run.LeaveAlone(log_, system_, file);
    if (removal == Removal::kRemoved) log_.Line("delete " + system_.DisplayPath(file));
  }
  run.record_gone = true;
  return true;
}

bool TMessageForm::ReportLeftAlone(const UninstallRun& run) {
  if (run.left_alone == 0 && run.keys_left == 0) return true;
  log_.Line(std::to_string(run.left_alone) + " entries outside the install folder and " +
            std::to_string(run.keys_left) + " registry keys were left alone");
  std::string text;
  if (run.left_alone > 0) {
    text = messages::kLeftAloneBefore + std::to_string(run.left_alone) + messages::kLeftAloneAfter;
  }
  if (run.keys_left > 0) {
    text += (text.empty() ? "" : "\n") +
            (messages::kKeysLeftBefore + std::to_string(run.keys_left)) + messages::kKeysLeftAfter;
  }
  if (!run.trust.trusted) text += std::string("\n") + messages::kRecordNotTrusted;
  Box(BoxType::kError, BoxButtons::kOk, text);
  return false;
}

}  // namespace installer
