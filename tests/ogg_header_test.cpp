// Reading an Ogg Vorbis file's format and length from its first and last pages.
#include "platform/sdl/ogg_header.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/asset_fixture.h"
#include "tests/temp_dir.h"

namespace felohop {
namespace {

TEST(OggHeader, ReadsChannelsRateAndTheLastPagesPosition) {
  TTempDir dir;
  // 66.34 s of stereo at 22050 Hz; the last page as long as a page can be,
  // so that its start lies 65,307 bytes before the end.
  for (size_t lastPacket : {size_t{100}, size_t{255 * 255 - 1}}) {
    const std::filesystem::path file = dir.Path() / "70sec.ogg";
    WriteOggVorbisHeaders(file, 2, 22050, 1462797, lastPacket);
    std::string error;
    const std::optional<TOggVorbisHeader> header = ReadOggVorbisHeader(file.string(), error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->Channels, 2);
    EXPECT_EQ(header->Rate, 22050);
    EXPECT_EQ(header->Frames, 1462797);
  }
}

struct TBadOgg {
  const char* name;
  std::function<void(const std::filesystem::path& file)> write;
};
void PrintTo(const TBadOgg& c, std::ostream* os) { *os << c.name; }

class OggHeaderRefuses : public testing::TestWithParam<TBadOgg> {};

TEST_P(OggHeaderRefuses, WhatIsNotAWholeOggVorbisFile) {
  TTempDir dir;
  const std::filesystem::path file = dir.Path() / "music.ogg";
  GetParam().write(file);
  std::string error;
  EXPECT_FALSE(ReadOggVorbisHeader(file.string(), error));
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, OggHeaderRefuses,
    testing::Values(TBadOgg{"Missing", [](auto&) {}},
                    TBadOgg{"Wave", [](auto& file) { WriteSilentWav(file, 2, 22050, 8, 1000); }},
                    TBadOgg{"OggOpus",
                            [](auto& file) {
                              WriteOggVorbisHeaders(file, 2, 48000, 1000);
                              std::fstream patch(file,
                                                 std::ios::binary | std::ios::in | std::ios::out);
                              patch.seekp(28);
                              patch.write("OpusHead", 8);
                            }},
                    // Cut inside its last page: a file still being written, or a broken copy.
                    TBadOgg{"CutShort",
                            [](auto& file) {
                              WriteOggVorbisHeaders(file, 2, 22050, 1000);
                              std::filesystem::resize_file(file,
                                                           std::filesystem::file_size(file) - 10);
                            }}),
    [](const testing::TestParamInfo<TBadOgg>& p) { return p.param.name; });

}  // namespace
}  // namespace felohop
