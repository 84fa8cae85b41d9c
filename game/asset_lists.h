// The game's seven picture and sound lists, as the program holds them for its
// whole run: the main form's two lists and the five asset modules.
#pragma once

#include "engine/image_list.h"

namespace felohop {

struct TAssetLists {
  TDXImageList ImageList{"MainForm.ImageList"};
  TDXWaveList DXWaveList{"MainForm.DXWaveList"};
  TDXImageList BalloonData{"BalloonData"};
  TDXImageList BgImage{"BgImage"};
  TDXImageList FeloData{"FeloData"};
  TDXImageList Bg2Image{"Bg2Image"};
  TDXWaveList BgMusic{"BgMusic"};
};

// Lists with every item of the catalog at its exact size, pattern grid and
// format, but blank: transparent sheets all key colour, opaque ones black,
// sounds silent. For tests that need the game's rules, not its files.
TAssetLists MakeBlankAssetLists();

}  // namespace felohop
