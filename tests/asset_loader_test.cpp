/*
 * Checks the asset loader against real files in a temporary folder. WriteSolidAssets first fills
 * the folder with good files, a test then replaces, removes or renames some of them, and
 * LoadAssetLists reads everything back. The AssetLoaderError cases each spoil one asset and expect
 * a TAssetError that names the file and the cause. The others check what must be accepted, such as
 * a slightly different length or Ogg Vorbis in place of WAV. The description test uses blank lists
 * and needs no files.
 */
#include "platform/sdl/asset_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "assets/catalog.h"
#include "game/asset_lists.h"
#include "tests/asset_fixture.h"
#include "tests/temp_dir.h"

namespace felohop {
namespace {

TAssetLists LoadAssetLists(const std::filesystem::path& root) {
  TAssetLists lists;
  // The generic lambda serves picture and sound lists alike; an error thrown by LoadList passes on
  // to the test.
  lists.ForEach([&](auto& list) { LoadList(root, list); });
  return lists;
}

std::string DescribeAssetLists(const TAssetLists& lists) {
  std::string text;
  lists.ForEach([&](const auto& list) { text += DescribeList(list); });
  return text;
}

TEST(AssetLoader, LoadsEveryListWithItsPatternsInCatalogOrder) {
  TTempDir dir;
  WriteSolidAssets(dir.Path());
  TAssetLists lists = LoadAssetLists(dir.Path());
  EXPECT_EQ(lists.FeloData[16].Name(), "tramp");
  EXPECT_EQ(lists.FeloData[16].PatternTotal(), 7);
  EXPECT_EQ(lists.BgMusic.Find("80sec").Channels, 2);

  // Pattern 5 of "felolr" (row 0, column 5) must show its own colour.
  TSurface surface(48, 48);
  lists.FeloData.Find("felolr").Draw(surface, 0, 0, 5);
  // Numbers start at 0, so the 22 pictures before it make this one number 22, and its pattern 5
  // has the colour (16, 72, 136).
  int felolr = 7 + 10 + 4 + 1;  // pictures before it, in load order
  TRgb c = PatternColour(felolr, 5);
  // The surface holds 16-bit pixels, so the expected colour is cut to RGB565 before comparing.
  EXPECT_EQ(surface.Row(20)[20], Rgb565(c.R, c.G, c.B));
}

// One way to spoil a good folder, with the two pieces of text that the loader's error must then
// contain.
struct TBadAsset {
  const char* name;
  std::function<void(const std::filesystem::path& root)> spoil;
  const char* file;     // named in the error
  const char* because;  // part of the error
};
// Names the case in test listings.
void PrintTo(const TBadAsset& c, std::ostream* os) { *os << c.name; }

class AssetLoaderError : public testing::TestWithParam<TBadAsset> {};

TEST_P(AssetLoaderError, NamesTheFile) {
  TTempDir dir;
  WriteSolidAssets(dir.Path());
  GetParam().spoil(dir.Path());
  try {
    LoadAssetLists(dir.Path());
    // FAIL leaves the test at once. An exception of another type is not caught below and fails the
    // test too.
    FAIL() << "loaded";
  } catch (const TAssetError& error) {
    std::string message = error.what();
    EXPECT_NE(message.find((dir.Path() / GetParam().file).string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().because), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, AssetLoaderError,
    testing::Values(
        TBadAsset{"SheetSize",
                  [](auto& root) {
                    WriteSolidBmp(root / "felo/felo.bmp", 480, 61, {1, 2, 3});
                  },
                  "felo/felo.bmp", "480x61"},
        TBadAsset{"NotTwentyFourBit",
                  [](auto& root) {
                    // The size is the catalog's own 384x160, so only the depth can be refused.
                    WriteSolidBmp(root / "mainform/ascii.bmp", 384, 160, {1, 2, 3}, 32);
                  },
                  "mainform/ascii.bmp", "expected 24"},
        TBadAsset{"Missing", [](auto& root) { std::filesystem::remove(root / "bg/bg3.bmp"); },
                  "bg/bg3.bmp", "cannot load"},
        TBadAsset{"Channels",
                  [](auto& root) { WriteSilentWav(root / "effects/pop.wav", 1, 22050, 16, 14994); },
                  "effects/pop.wav", "expected 2 channels"},
        TBadAsset{"SampleSize",
                  [](auto& root) { WriteSilentWav(root / "effects/key.wav", 1, 44100, 8, 24255); },
                  "effects/key.wav", "expected 1 channels, 44100 Hz, 16 bits"},
        TBadAsset{"ElevenMillisecondsShort",
                  [](auto& root) {
                    // 485 frames at 44100 Hz are just under 11 ms, a little past the 10 ms that
                    // the loader lets pass.
                    WriteSilentWav(root / "effects/count.wav", 1, 44100, 16, 6174 - 485);
                  },
                  "effects/count.wav", "expected 0.14 s"},
        TBadAsset{"VorbisRate",
                  [](auto& root) {
                    // The WAV has to go, since the loader turns to the Ogg file only when it is
                    // missing.
                    std::filesystem::remove(root / "music/80sec.wav");
                    // 3492090 frames at 44100 Hz last 79.19 s, the right length, which leaves the
                    // rate as the only fault.
                    WriteOggVorbisHeaders(root / "music/80sec.ogg", 2, 44100, 3492090);
                  },
                  "music/80sec.ogg", "expected 2 channels, 22050 Hz"},
        TBadAsset{"VorbisShort",
                  [](auto& root) {
                    std::filesystem::remove(root / "music/90sec.wav");
                    // 1800000 frames at 22050 Hz last 81.63 s, well short of 83.39 s.
                    WriteOggVorbisHeaders(root / "music/90sec.ogg", 2, 22050, 1800000);
                  },
                  "music/90sec.ogg", "expected 83.39 s"},
        TBadAsset{"VorbisNotOgg",
                  [](auto& root) {
                    // The renamed file still begins with RIFF, so its content belies its
                    // extension.
                    std::filesystem::rename(root / "music/70sec.wav", root / "music/70sec.ogg");
                  },
                  "music/70sec.ogg", "not an Ogg Vorbis file"}),
    [](const testing::TestParamInfo<TBadAsset>& p) { return p.param.name; });

TEST(AssetLoader, SoundLengthWithinTenMillisecondsIsAccepted) {
  TTempDir dir;
  WriteSolidAssets(dir.Path());
  long frames = std::lround(66.34 * 22050);
  // 220 frames at 22050 Hz are 9.98 ms too long; the 441 missing below at 44100 Hz are exactly 10
  // ms, so the limit itself is accepted.
  WriteSilentWav(dir.Path() / "music/70sec.wav", 2, 22050, 8, frames + 220);
  WriteSilentWav(dir.Path() / "effects/count.wav", 1, 44100, 16, 6174 - 441);
  TAssetLists lists = LoadAssetLists(dir.Path());
  EXPECT_EQ(lists.BgMusic[0].Frames(), frames + 220);
}

// The browser build keeps its music as Ogg Vorbis: a piece is taken from
// <name>.ogg when its WAV file is missing, never when both are there.
TEST(AssetLoader, SoundMayBeOggVorbisInsteadOfWav) {
  TTempDir dir;
  WriteSolidAssets(dir.Path());
  const long frames = std::lround(79.19 * 22050);
  std::filesystem::remove(dir.Path() / "music/80sec.wav");
  // The 100 extra frames stay within the tolerance and show that Frames() comes from the file, not
  // from the catalog.
  WriteOggVorbisHeaders(dir.Path() / "music/80sec.ogg", 2, 22050, frames + 100);
  // A piece of one frame would be refused for its length, so loading succeeds only if the WAV
  // beside it is taken.
  WriteOggVorbisHeaders(dir.Path() / "music/90sec.ogg", 2, 22050, 1);
  TAssetLists lists = LoadAssetLists(dir.Path());
  const TWaveItem& vorbis = lists.BgMusic.Find("80sec");
  EXPECT_EQ(vorbis.File, (dir.Path() / "music/80sec.ogg").string());
  EXPECT_EQ(vorbis.Frames(), frames + 100);
  EXPECT_EQ(vorbis.Channels, 2);
  EXPECT_EQ(vorbis.Rate, 22050);
  EXPECT_EQ(vorbis.Bits, 8);  // what the piece was made as
  EXPECT_EQ(lists.BgMusic.Find("90sec").File, (dir.Path() / "music/90sec.wav").string());
}

TEST(AssetLoader, DescriptionHasOneLinePerItemInListOrder) {
  TAssetLists lists = MakeBlankAssetLists();
  std::string text = DescribeAssetLists(lists);
  // Searching backwards from position 0 can match only at the start, so this must be the first
  // line. The newline that opens each later pattern ties it to a line's beginning.
  EXPECT_EQ(text.rfind("MainForm.ImageList 0 ascii picture 384x160 24x40 64 transparent\n", 0), 0u);
  EXPECT_NE(text.find("\nMainForm.ImageList 3 title picture 640x480 640x480 1 opaque\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nMainForm.DXWaveList 3 count sound 1 44100 16 0.14\n"), std::string::npos);
  EXPECT_NE(text.find("\nBgMusic 2 90sec sound 2 22050 8 83.39\n"), std::string::npos);
}

}  // namespace
}  // namespace felohop
