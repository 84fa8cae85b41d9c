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

  // Calls visit(list) for each of the seven lists, in the catalog's order
  // (the order `felohop --assets` prints them). visit takes a TDXImageList&
  // and a TDXWaveList& (const on const lists): a generic lambda or an
  // overload set.
  template <typename Visitor>
  void ForEach(Visitor&& visit) {
    Visit(*this, visit);
  }
  template <typename Visitor>
  void ForEach(Visitor&& visit) const {
    Visit(*this, visit);
  }

 private:
  template <typename Lists, typename Visitor>
  static void Visit(Lists& lists, Visitor& visit) {
    visit(lists.ImageList);
    visit(lists.DXWaveList);
    visit(lists.BalloonData);
    visit(lists.BgImage);
    visit(lists.FeloData);
    visit(lists.Bg2Image);
    visit(lists.BgMusic);
  }
};

// Lists with every item of the catalog at its exact size, pattern grid and
// format, but blank: transparent sheets all key colour, opaque ones black,
// sounds silent. For tests that need the game's rules, not its files.
TAssetLists MakeBlankAssetLists();

}  // namespace felohop
