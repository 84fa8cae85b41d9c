// The game's real pictures and sounds for the benchmarks, loaded once from
// the build's asset folder: drawing costs depend on the artwork (how much of
// each pattern is transparent), so blank stand-ins would measure too little.
#pragma once

#include "game/asset_lists.h"

namespace felohop {

const TAssetLists& BenchAssets();

}  // namespace felohop
