// Where the game's pictures and sounds are: the folder "assets" beside the
// program (the build tree, the disc, an install by `setup`), or the data
// folder of an installed tree (`cmake --install`, the Debian package).
#pragma once

#include <filesystem>

namespace felohop {

// The asset folder of the program at exePath: "assets" beside it when that is
// a folder, else dataFromProgram (relative to the program's folder) when that
// is one, else "assets" beside it, so that the error names the usual place.
std::filesystem::path AssetFolder(const std::filesystem::path& exePath,
                                  const std::filesystem::path& dataFromProgram);

// The same with the data folder of the installed tree this program was built
// for. Both are found from the program's own place, so that a tree that was
// moved (a package unpacked elsewhere, another prefix) still finds its data.
std::filesystem::path AssetFolderForProgram(const std::filesystem::path& exePath);

// True when the program at exePath lies in an installed tree (the Debian
// package, `cmake --install` to any prefix): no folder "assets" beside it,
// and dataFromProgram, relative to its folder, is a folder. A program with
// "assets" beside it is in a folder of the game's own (an install by
// `setup`, the disc, a build tree).
bool InInstalledTree(const std::filesystem::path& exePath,
                     const std::filesystem::path& dataFromProgram);

// The same with the data folder of the installed tree this program was built for.
bool InInstalledTreeForProgram(const std::filesystem::path& exePath);

}  // namespace felohop
