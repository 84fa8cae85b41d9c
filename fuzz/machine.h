// The machine both installer fuzz targets start from, and the checks they
// share: files that belong to neither the product nor its menu folder, which
// no run may delete.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/memory_system.h"
#include "installer/core/text.h"

namespace installer::fuzz {

// Where the fuzz targets install.
inline constexpr char kInstallFolder[] = "C:\\Games\\Felo";

// Files around the install: beside it, in a folder whose name starts the
// same, in the menu beside the product's folder, in the Windows folder, and
// in a folder of the install that is a link to elsewhere.
inline constexpr const char* kBystanders[] = {
    "C:\\keep.txt",
    "C:\\Games\\keep.txt",
    "C:\\Games\\Felo2\\keep.txt",
    "C:\\Programs\\keep.lnk",
    "C:\\Programs\\G\\keep.lnk",
    "C:\\WINDOWS\\keep.txt",
    "C:\\Games\\Felo\\LINK\\keep.txt",
};

inline void LayBystanders(MemorySystem& system) {
  system.AddLinkFolder("C:\\Games\\Felo\\LINK");
  for (const char* path : kBystanders) system.AddFile(path, "not the product's");
  system.AddFolder("C:\\Empty");
}

// The disc the script installs from.
inline void LayDisc(MemorySystem& system) {
  system.AddFile("D:\\SETUP.EXE", "setup");
  system.AddFile("D:\\GAME.EXE", "game");
  system.AddFile("D:\\track[1].wav", "track");
  system.AddFile("D:\\DATA\\A.BMP", "a");
  system.AddFile("D:\\DATA\\B.BMP", "bb");
  system.AddFile("D:\\DATA\\SUB\\C.TXT", "c");
}

[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

// `empty_may_go`: a script named C:\Empty among the folders its uninstall
// removes when they are empty, and its uninstall entry vouches for the
// record that says so.
inline void CheckBystanders(const MemorySystem& system, bool empty_may_go = false) {
  for (const char* path : kBystanders) {
    if (!system.FileExists(path)) Fail(std::string("deleted ") + path);
  }
  if (!empty_may_go && !system.DirectoryExists("C:\\Empty")) Fail("removed C:\\Empty");
}

// True when a recorded path lies in the install folder, by text alone and
// not through its link: such a file is the uninstall's to delete.
inline bool OwnedByTheInstall(const MemorySystem& system, const std::string& path) {
  const std::string p = NormalisePath(system.DisplayPath(path));
  const std::string folder = std::string(kInstallFolder) + "\\";
  return p.compare(0, folder.size(), folder) == 0 && p.size() > folder.size() &&
         FoldCase(p).rfind(FoldCase(folder + "LINK\\"), 0) != 0 &&
         FoldCase(p) != FoldCase(folder + "LINK");
}

}  // namespace installer::fuzz
