// Where the program looks for its assets: beside itself, else in the data
// folder of an installed tree, found from its own place.
#include "platform/files/asset_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/temp_dir.h"

namespace felohop {
namespace {

struct TLayout {
  const char* Name;
  const char* Program;               // the program's file, relative to the temporary root
  std::vector<const char*> Folders;  // made below the root
  const char* Expected;              // relative to the root
};

TEST(AssetFolder, BesideFirstThenTheInstalledDataFolder) {
  const TLayout layouts[] = {
      {"build tree or disc", "disc/felohop", {"disc/assets"}, "disc/assets"},
      {"installed tree",
       "usr/games/felohop",
       {"usr/games", "usr/share/games/felohop"},
       "usr/share/games/felohop"},
      {"both: beside wins",
       "usr/games/felohop",
       {"usr/games/assets", "usr/share/games/felohop"},
       "usr/games/assets"},
      {"neither: beside, for the error", "usr/games/felohop", {"usr/games"}, "usr/games/assets"},
  };
  for (const TLayout& layout : layouts) {
    TTempDir root;
    for (const char* folder : layout.Folders)
      std::filesystem::create_directories(root.Path() / folder);
    EXPECT_EQ(AssetFolder(root.Path() / layout.Program, "../share/games/felohop"),
              root.Path() / layout.Expected)
        << layout.Name;
  }
}

// A file of the asset folder's name is not the asset folder.
TEST(AssetFolder, AFileNamedAssetsIsPassedOver) {
  TTempDir root;
  std::filesystem::create_directories(root.Path() / "usr/games");
  std::filesystem::create_directories(root.Path() / "usr/share/games/felohop");
  { std::ofstream(root.Path() / "usr/games/assets") << "not a folder"; }
  EXPECT_EQ(AssetFolder(root.Path() / "usr/games/felohop", "../share/games/felohop"),
            root.Path() / "usr/share/games/felohop");
}

}  // namespace
}  // namespace felohop
