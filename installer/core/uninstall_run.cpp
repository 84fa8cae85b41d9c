// The uninstall run: Start-menu folder, group folder, files, record,
// registry keys and folders, in that order, without showing anything.
#include "installer/core/message_form.h"
#include "installer/core/messages.h"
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

  // 1. The Start-menu folder of the product.
  const std::string start_folder = programs() + "\\" + s_.Group + "\\" + s_.Title;
  std::vector<std::string> shortcuts;
  for (const FoundFile& f : system_.FindFiles(start_folder + "\\*.*")) {
    if (!f.directory && !f.system) shortcuts.push_back(f.name);
  }
  if (!enter(start_folder)) return false;
  for (const std::string& name : shortcuts) {
    system_.DeleteFile(start_folder + "\\" + name);
    log_.Line("delete " + system_.DisplayPath(start_folder + "\\" + name));
  }
  const std::string group_folder = programs() + "\\" + s_.Group;
  if (!enter(group_folder)) return false;
  system_.RemoveDirectory(group_folder + "\\" + s_.Title);
  log_.Line("remove folder " + system_.DisplayPath(group_folder + "\\" + s_.Title));

  // 2. The group folder, when nothing but "." and ".." is left in it.
  bool group_empty = true;
  for (const FoundFile& f : system_.FindFiles(programs() + "\\" + s_.Group + "\\*.*")) {
    if (f.system) continue;
    if (!f.directory || f.name.empty() || f.name[0] != '.') group_empty = false;
  }
  if (group_empty) {
    system_.RemoveDirectory(programs() + "\\" + s_.Group);
    log_.Line("remove folder " + system_.DisplayPath(programs() + "\\" + s_.Group));
  }

  // 3. The files; their folders join the folders to remove.
  for (const std::string& file : s_.CopyList) {
    const std::string folder = ExtractFileDir(file);
    bool known = false;
    for (const std::string& r : s_.RemoveList) known = known || SameText(r, folder);
    if (!known) s_.RemoveList.push_back(folder);
    system_.DeleteFile(file);
    log_.Line("delete " + file);
  }

  // 4. The record itself.
  system_.DeleteFile(options_.arguments.front());
  log_.Line("delete " + options_.arguments.front());

  // 5. The registry keys.
  if (!s_.Title.empty()) {
    system_.RegDeleteTree(RegRoot::kLocalMachine, messages::kUninstallKey + s_.Title);
    log_.Line(std::string("registry delete HKEY_LOCAL_MACHINE\\") + messages::kUninstallKey +
              s_.Title);
  }
  for (const std::string& entry : s_.RegList) {
    int position = 1;
    const std::string root = NextField(entry, '\\', position);
    const std::string key = NextField(entry, ',', position);
    system_.RegDeleteTree(RootKeyFromName(root), key);
    log_.Line("registry delete " + entry);
  }

  // 6. The folders that hold no file any more.
  for (const std::string& folder : s_.RemoveList) {
    bool has_file = false;
    for (const FoundFile& f : system_.FindFiles(folder + "\\*.*")) {
      if (!f.directory && !f.system) has_file = true;
    }
    if (!has_file) {
      const bool removed = system_.RemoveDirectory(folder);
      log_.Line((removed ? "remove folder " : "keep folder ") + folder);
    }
  }
  return true;
}

}  // namespace installer
