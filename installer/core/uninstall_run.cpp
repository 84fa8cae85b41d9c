// The uninstall run: Start-menu folder, group folder, files, record,
// registry keys and folders, without showing anything until the end. It
// deletes only inside the install folder (the folder of the record) and the
// product's own Start-menu folder; whatever the record names elsewhere is
// left alone and reported.
#include <unordered_set>

#include "installer/core/message_form.h"
#include "installer/core/messages.h"
#include "installer/core/path_rules.h"
#include "installer/core/text.h"

namespace installer {

bool TMessageForm::RunUnInstall() {
  // The run only ever works inside the Programs folder's group folder; it
  // changes into a folder by checking that it is there, which is what makes
  // the run stop when the user has already deleted the Start-menu folder.
  auto programs = [this] { return system_.GetSpecialFolder(SpecialFolder::kPrograms); };
  auto enter = [this](const std::string& folder) {
    if (system_.DirectoryExists(folder)) return true;
    Box(BoxType::kError, BoxButtons::kOk,
        messages::kCannotOpenFolder + system_.DisplayPath(folder));
    return false;
  };
  if (programs().empty()) {
    Box(BoxType::kError, BoxButtons::kOk, messages::kCannotOpenFolder);
    return false;
  }
  const std::string record = options_.arguments.front();
  const std::string install_folder = ExtractFileDir(NormalisePath(system_.DisplayPath(record)));
  // Entries of the record that point outside what the uninstall may touch.
  int left_alone = 0;
  auto leave_alone = [&](const std::string& what) {
    ++left_alone;
    log_.Line("left alone, outside the install folder: " + system_.DisplayPath(what));
  };

  // 1 (first half). The Start-menu folder of the product: it must be there,
  // and be reached from the Programs folder through no link.
  const std::string group_folder = programs() + "\\" + s_.Group;
  const std::string start_folder = group_folder + "\\" + s_.Title;
  const bool menu_ours = LiesInside(system_, start_folder, programs(), LastPart::kNoLink);
  std::vector<std::string> shortcuts;
  if (menu_ours) {
    for (const FoundFile& f : system_.FindFiles(start_folder + "\\*.*")) {
      if (!f.directory && !f.system) shortcuts.push_back(f.name);
    }
    if (!enter(start_folder) || !enter(group_folder)) return false;
  } else {
    leave_alone(start_folder);
  }

  // 3. The files, before anything that finds the product again: while a
  // file of the product stays, its menu entry, record and uninstall entry
  // stay too, so that the uninstall can be run again. Their folders join
  // the folders to remove.
  std::unordered_set<std::string> known;
  for (const std::string& r : s_.RemoveList) known.insert(FoldCase(r));
  std::vector<std::string> not_removed;
  for (const std::string& file : s_.CopyList) {
    if (!LiesInside(system_, file, install_folder, LastPart::kMayBeLink)) {
      leave_alone(file);
      continue;
    }
    const std::string folder = ExtractFileDir(file);
    if (known.insert(FoldCase(folder)).second) s_.RemoveList.push_back(folder);
    if (!system_.DeleteFile(file) && system_.FileExists(file)) {
      not_removed.push_back(file);
      log_.Line("not deleted " + file);
    } else {
      log_.Line("delete " + file);
    }
  }
  if (!not_removed.empty()) {
    log_.Line(
        std::to_string(not_removed.size()) +
        " files could not be deleted; the menu entry, the record and the uninstall entry stay");
    Box(BoxType::kError, BoxButtons::kOk,
        messages::kFilesRemainBefore + std::to_string(not_removed.size()) +
            messages::kFilesRemainAfter + system_.DisplayPath(not_removed.front()));
    return false;
  }

  // 1 (second half). The shortcuts and the product's Start-menu folder.
  if (menu_ours) {
    for (const std::string& name : shortcuts) {
      system_.DeleteFile(start_folder + "\\" + name);
      log_.Line("delete " + system_.DisplayPath(start_folder + "\\" + name));
    }
    system_.RemoveDirectory(start_folder);
    log_.Line("remove folder " + system_.DisplayPath(start_folder));

    // 2. The group folder, when nothing but "." and ".." is left in it.
    bool group_empty = true;
    for (const FoundFile& f : system_.FindFiles(group_folder + "\\*.*")) {
      if (f.system) continue;
      if (!f.directory || f.name.empty() || f.name[0] != '.') group_empty = false;
    }
    if (group_empty) {
      system_.RemoveDirectory(group_folder);
      log_.Line("remove folder " + system_.DisplayPath(group_folder));
    }
  }

  // 5. The registry keys, kept or lost in one write; only then does the
  // record go, so that an entry never names a record that is gone.
  if (!s_.Title.empty()) {
    system_.RegDeleteTree(RegRoot::kLocalMachine, messages::kUninstallKey + s_.Title);
    log_.Line(std::string("registry delete HKEY_LOCAL_MACHINE\\") + messages::kUninstallKey +
              s_.Title);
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
    system_.RegDeleteTree(RootKeyFromName(root), key);
    log_.Line("registry delete " + entry);
  }
  if (!system_.RegFlush()) {
    log_.Line("registry not written");
    Box(BoxType::kError, BoxButtons::kOk, messages::kRegistryFailure);
    return false;
  }

  // 4. The record itself.
  system_.DeleteFile(record);
  log_.Line("delete " + record);

  // 6. The folders that hold no file any more: the install folder and folders inside it.
  for (const std::string& folder : s_.RemoveList) {
    if (NormalisePath(system_.DisplayPath(folder)) != install_folder &&
        !LiesInside(system_, folder, install_folder, LastPart::kMayBeLink)) {
      leave_alone(folder);
      continue;
    }
    bool has_file = false;
    for (const FoundFile& f : system_.FindFiles(folder + "\\*.*")) {
      if (!f.directory && !f.system) has_file = true;
    }
    if (!has_file) {
      const bool removed = system_.RemoveDirectory(folder);
      log_.Line((removed ? "remove folder " : "keep folder ") + folder);
    }
  }

  if (left_alone > 0) {
    log_.Line(std::to_string(left_alone) + " entries outside the install folder were left alone");
    Box(BoxType::kError, BoxButtons::kOk,
        messages::kLeftAloneBefore + std::to_string(left_alone) + messages::kLeftAloneAfter);
    return false;
  }
  return true;
}

}  // namespace installer
