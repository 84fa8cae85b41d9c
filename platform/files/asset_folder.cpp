/*
 * Probes the disk for folders relative to the program's own path and keeps no state, so a later
 * call sees folders as they are then. InInstalledTree makes the same two probes as AssetFolder and
 * is true just when AssetFolder would return the second candidate, so the two must change
 * together.
 */
#include "platform/files/asset_folder.h"

#include <system_error>

// The install rules (cmake/Install.cmake) set it from the folders they install
// the program and its data to, for example "../share/games/felohop".
#ifndef FELOHOP_DATA_FROM_PROGRAM
#error "FELOHOP_DATA_FROM_PROGRAM must name the installed data folder relative to the program's"
#endif

namespace felohop {

std::filesystem::path AssetFolder(const std::filesystem::path& exePath,
                                  const std::filesystem::path& dataFromProgram) {
  const std::filesystem::path folder = exePath.parent_path();
  std::filesystem::path beside = folder / "assets";
  // With an error code, a probe that fails counts as "not a folder" instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_directory(beside, ec)) return beside;
  // From /usr/games/felohop, "../share/games/felohop" gives /usr/share/games/felohop.
  std::filesystem::path installed = (folder / dataFromProgram).lexically_normal();
  if (std::filesystem::is_directory(installed, ec)) return installed;
  return beside;
}

std::filesystem::path AssetFolderForProgram(const std::filesystem::path& exePath) {
  return AssetFolder(exePath, FELOHOP_DATA_FROM_PROGRAM);
}

bool InInstalledTree(const std::filesystem::path& exePath,
                     const std::filesystem::path& dataFromProgram) {
  const std::filesystem::path folder = exePath.parent_path();
  std::error_code ec;
  return !std::filesystem::is_directory(folder / "assets", ec) &&
         std::filesystem::is_directory((folder / dataFromProgram).lexically_normal(), ec);
}

bool InInstalledTreeForProgram(const std::filesystem::path& exePath) {
  return InInstalledTree(exePath, FELOHOP_DATA_FROM_PROGRAM);
}

}  // namespace felohop
