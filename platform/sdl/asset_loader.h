// Loads the game's picture and sound lists from the asset folder and checks
// every file against the catalog: names, order, sheet sizes, 24-bit colour,
// sound channels, rate, sample size and length.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/asset_lists.h"

namespace felohop {

// A missing or mismatching asset file; the message names the file.
class TAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every list of the catalog, filled from <root>/<list directory>/<item file>.
TAssetLists LoadAssetLists(const std::filesystem::path& root);

// One line per item, in list order, as `felohop --assets` prints them:
//   LIST POS NAME picture SWxSH PWxPH COUNT transparent|opaque
//   LIST POS NAME sound CHANNELS RATE BITS SECONDS
std::string DescribeAssetLists(const TAssetLists& lists);

}  // namespace felohop
