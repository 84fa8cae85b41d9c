// Loads the game's picture and sound lists from the asset folder and checks
// every file against the catalog: names, order, sheet sizes, 24-bit colour,
// sound channels, rate, sample size and length.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/image_list.h"

namespace felohop {

// A missing or mismatching asset file; the message names the file.
class TAssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills an empty list with the items that the catalog gives the list of that
// name, from <root>/<list directory>/<item file>, checking each one. A sound
// whose WAV file is missing may be there as <name>.ogg, Ogg Vorbis of the
// catalog's channels, rate and length (the browser build's music).
void LoadList(const std::filesystem::path& root, TDXImageList& list);
void LoadList(const std::filesystem::path& root, TDXWaveList& list);

// One line per item, in list order, as `felohop --assets` prints them:
//   LIST POS NAME picture SWxSH PWxPH COUNT transparent|opaque
//   LIST POS NAME sound CHANNELS RATE BITS SECONDS
std::string DescribeList(const TDXImageList& list);
std::string DescribeList(const TDXWaveList& list);

}  // namespace felohop
