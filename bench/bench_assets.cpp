/*
 * Fills the lists inside a static's initialiser, so the first call loads and later ones share.
 */
#include "bench/bench_assets.h"

#include "platform/sdl/asset_loader.h"

namespace felohop {

const TAssetLists& BenchAssets() {
  static const TAssetLists assets = [] {
    TAssetLists lists;
    lists.ForEach([](auto& list) { LoadList(FELOHOP_ASSET_DIR, list); });
    return lists;
  }();
  return assets;
}

}  // namespace felohop
