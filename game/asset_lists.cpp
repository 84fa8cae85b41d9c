#include "game/asset_lists.h"

#include "assets/catalog.h"

namespace felohop {

namespace {

void FillBlank(TDXImageList& list) {
  for (const catalog::PictureSpec& p : catalog::FindList(list.Name())->pictures) {
    // Three bytes a pixel, zeroed for black; setting bytes 1, 4, 7 and so on turns a pixel into 0,
    // 255, 0.
    std::vector<uint8_t> rgb(static_cast<size_t>(p.sheetWidth) * p.sheetHeight * 3, 0);
    if (p.transparent)
      for (size_t i = 1; i < rgb.size(); i += 3) rgb[i] = 255;
    // Catalog order matters: sprites also pick pictures by index, such as FeloData[pose + offset].
    list.Add(std::make_unique<TPictureItem>(p.name, p.sheetWidth, p.sheetHeight, p.patternWidth,
                                            p.patternHeight, p.transparent, rgb));
  }
}

void FillBlank(TDXWaveList& list) {
  for (const catalog::SoundSpec& s : catalog::FindList(list.Name())->sounds) {
    auto wave = std::make_unique<TWaveItem>();
    wave->Name = s.name;
    wave->Channels = s.channels;
    wave->Rate = s.rate;
    wave->Bits = s.bits;
    // Silence: 128 for unsigned 8-bit samples, 0 for signed 16-bit ones.
    wave->Data.assign(s.Frames() * s.channels * (s.bits / 8), s.bits == 8 ? 128 : 0);
    list.Add(std::move(wave));
  }
}

}  // namespace

TAssetLists MakeBlankAssetLists() {
  TAssetLists lists;
  // The list's type selects the picture or the sound overload.
  lists.ForEach([](auto& list) { FillBlank(list); });
  return lists;
}

}  // namespace felohop
