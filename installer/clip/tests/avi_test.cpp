/*
 * Tests the AVI writer and reader against each other and against fixed byte offsets. SmallClip
 * supplies the clip that the tests write with WriteRle8Avi; the helpers then find a chunk by its
 * four-letter id and read or patch little-endian fields before the bytes go to ReadRle8Avi. A
 * round trip alone would miss a mistake that writer and reader share, so a separate test reads
 * headers and index from the raw bytes.
 */
#include "installer/clip/avi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace felohop::installer::clip {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Needs at + 4 <= b.size(). The top byte is made unsigned before the shift, since 0x80 or more
// shifted left by 24 does not fit a signed int.
std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Plain byte search for the first occurrence, with no parsing of chunks. For a chunk id, the size
// field is 4 bytes after the result and the data 8 bytes after it.
std::size_t Find(const Bytes& b, const std::string& id) {
  for (std::size_t i = 0; i + id.size() <= b.size(); ++i) {
    if (std::equal(id.begin(), id.end(), b.begin() + i)) return i;
  }
  // This failure does not stop the test: it carries on with offset 0 but is reported as failed.
  ADD_FAILURE() << id << " not found";
  return 0;
}

// An odd-sized clip with a 5-colour palette whose frames differ everywhere,
// so that rows, frames and colours can each be told apart.
Clip SmallClip() {
  Clip c;
  c.width = 7;
  c.height = 3;
  c.microseconds_per_frame = 100000;
  c.palette = {{0, 128, 128}, {255, 255, 0}, {1, 2, 3}, {255, 255, 255}, {0, 0, 0}};
  for (int f = 0; f < 3; ++f) {
    std::vector<std::uint8_t> frame;
    for (int i = 0; i < c.width * c.height; ++i) {
      // Groups of three pixels alternate between a flat colour and a ramp, so the rows hold both
      // runs and single pixels. The top row of frame 0 is 0 0 0 3 4 0 0; each later frame adds 1
      // modulo 5 to every pixel, which keeps the indices inside the palette.
      frame.push_back(static_cast<std::uint8_t>(i / 3 % 2 == 0 ? f % 5 : (i + f) % 5));
    }
    c.frames.push_back(frame);
  }
  return c;
}

TEST(Rle8Avi, ReadsBackWhatItWrote) {
  const Clip clip = SmallClip();
  const auto read = ReadRle8Avi(WriteRle8Avi(clip));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, clip.width);
  EXPECT_EQ(read->height, clip.height);
  EXPECT_EQ(read->microseconds_per_frame, clip.microseconds_per_frame);
  EXPECT_EQ(read->palette, clip.palette);
  EXPECT_EQ(read->frames, clip.frames);
}

TEST(Rle8Avi, WritesTheStandardHeadersAndAnIndexThatPointsAtTheFrames) {
  const Bytes avi = WriteRle8Avi(SmallClip());
  ASSERT_GE(avi.size(), 12u);
  EXPECT_EQ(std::string(avi.begin(), avi.begin() + 4), "RIFF");
  // The RIFF size leaves out the 8 bytes of its own id and size field.
  EXPECT_EQ(U32At(avi, 4), avi.size() - 8);
  EXPECT_EQ(std::string(avi.begin() + 8, avi.begin() + 12), "AVI ");

  const std::size_t avih = Find(avi, "avih") + 8;
  EXPECT_EQ(U32At(avi, avih), 100000u);     // microseconds per frame
  EXPECT_EQ(U32At(avi, avih + 12), 0x10u);  // has an index
  EXPECT_EQ(U32At(avi, avih + 16), 3u);     // frames
  EXPECT_EQ(U32At(avi, avih + 24), 1u);     // streams
  EXPECT_EQ(U32At(avi, avih + 32), 7u);
  EXPECT_EQ(U32At(avi, avih + 36), 3u);

  const std::size_t strh = Find(avi, "strh") + 8;
  EXPECT_EQ(std::string(avi.begin() + strh, avi.begin() + strh + 4), "vids");
  EXPECT_EQ(U32At(avi, strh + 32), 3u);  // length in frames
  // The stream header holds the frame period as a fraction, scale over rate, in seconds.
  const double seconds_per_frame = double(U32At(avi, strh + 20)) / U32At(avi, strh + 24);
  EXPECT_DOUBLE_EQ(seconds_per_frame, 0.1);

  // Unlike the two offsets above, this one stays on the id: + 4 is the chunk size and + 8 the
  // start of the 40-byte bitmap header. Colour 2 therefore starts at 8 + 40 + 4 * 2.
  const std::size_t strf = Find(avi, "strf");
  EXPECT_EQ(U32At(avi, strf + 4), 40u + 5 * 4);  // header and palette
  EXPECT_EQ(avi[strf + 8 + 14], 8);              // bits per pixel
  EXPECT_EQ(U32At(avi, strf + 8 + 16), 1u);      // BI_RLE8
  EXPECT_EQ(U32At(avi, strf + 8 + 32), 5u);      // colours used
  EXPECT_EQ(avi[strf + 8 + 40 + 4 * 2 + 0], 3);  // palette entries are blue, green, red
  EXPECT_EQ(avi[strf + 8 + 40 + 4 * 2 + 2], 1);

  const std::size_t movi = Find(avi, "movi");
  const std::size_t idx1 = Find(avi, "idx1");
  ASSERT_EQ(U32At(avi, idx1 + 4), 3u * 16);
  for (int i = 0; i < 3; ++i) {
    const std::size_t entry = idx1 + 8 + 16 * i;
    EXPECT_EQ(std::string(avi.begin() + entry, avi.begin() + entry + 4), "00dc");
    EXPECT_EQ(U32At(avi, entry + 4), 0x10u);  // key frame
    // Index offsets count from the movi type id, not from the start of the file; a chunk directly
    // after the id has offset 4.
    const std::size_t chunk = movi + U32At(avi, entry + 8);
    EXPECT_EQ(std::string(avi.begin() + chunk, avi.begin() + chunk + 4), "00dc") << i;
    EXPECT_EQ(U32At(avi, chunk + 4), U32At(avi, entry + 12)) << i;
  }
}

TEST(Rle8Avi, ATruncatedFileIsRefusedAndTrailingBytesAreIgnored) {
  const Clip clip = SmallClip();
  Bytes avi = WriteRle8Avi(clip);
  // Each proper prefix is tried, from the empty file to one byte short.
  for (std::size_t n = 0; n < avi.size(); ++n) {
    EXPECT_FALSE(ReadRle8Avi(std::span<const std::uint8_t>(avi.data(), n))) << "length " << n;
  }
  // The RIFF size is left as it was, so these bytes lie outside the RIFF chunk.
  avi.insert(avi.end(), {'J', 'U', 'N', 'K', 0xFF});
  const auto read = ReadRle8Avi(avi);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->frames, clip.frames);
}

// One way to spoil a valid file. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
};
// GoogleTest finds this by argument type, so it must stay in the namespace of Damage; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedAvi : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedAvi, IsRefused) {
  Bytes avi = WriteRle8Avi(SmallClip());
  GetParam().apply(avi);
  EXPECT_FALSE(ReadRle8Avi(avi).has_value());
}

std::size_t Strf(const Bytes& b) { return Find(b, "strf") + 8; }

// Each case changes one field of a valid file, so a refusal can be put down to that field. TopDown
// stores 0xFFFFFFFD, which is -3 as a signed height. PaletteBeyondChunk claims 6 colours, needing
// 40 + 24 bytes in a chunk of 60. PixelBeyondPalette leaves only colours 0 and 1 while the frames
// use up to 4. A list's size sits just before its type, hence the - 4 for movi.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedAvi,
    ::testing::Values(
        Damage{"NotRiff", [](Bytes& b) { b[0] = 'X'; }},
        Damage{"NotAvi", [](Bytes& b) { b[8] = 'W'; }},
        Damage{"NoFramePeriod", [](Bytes& b) { PutU32(b, Find(b, "avih") + 8, 0); }},
        Damage{"NotVideo", [](Bytes& b) { b[Find(b, "vids")] = 'a'; }},
        Damage{"FourBitPixels", [](Bytes& b) { b[Strf(b) + 14] = 4; }},
        Damage{"Uncompressed", [](Bytes& b) { PutU32(b, Strf(b) + 16, 0); }},
        Damage{"TopDown", [](Bytes& b) { PutU32(b, Strf(b) + 8, 0xFFFFFFFD); }},
        Damage{"HugeWidth", [](Bytes& b) { PutU32(b, Strf(b) + 4, 100000); }},
        Damage{"PaletteBeyondChunk", [](Bytes& b) { PutU32(b, Strf(b) + 32, 6); }},
        Damage{"PaletteOver256", [](Bytes& b) { PutU32(b, Strf(b) + 32, 257); }},
        Damage{"HeaderSizeBeyondChunk", [](Bytes& b) { PutU32(b, Strf(b), 200); }},
        Damage{"PixelBeyondPalette", [](Bytes& b) { PutU32(b, Strf(b) + 32, 2); }},
        Damage{"ChunkSizeOverrun", [](Bytes& b) { PutU32(b, Find(b, "00dc") + 4, 0x7FFFFFFF); }},
        Damage{"ListSmallerThanItsType", [](Bytes& b) { PutU32(b, Find(b, "movi") - 4, 2); }},
        Damage{"NoMovi", [](Bytes& b) { b[Find(b, "movi")] = 'x'; }},
        Damage{"FrameWithoutEnd",
               [](Bytes& b) {
                 const std::size_t chunk = Find(b, "00dc");
                 const std::size_t size = U32At(b, chunk + 4);
                 b[chunk + 8 + size - 1] = 0;  // end of bitmap becomes end of line
               }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Rle8Avi, SurvivesAnySingleDamagedByte) {
  // Every byte in turn set to a few values: the reader may accept or refuse,
  // but must never read out of bounds (the sanitizer build checks) and what
  // it accepts must be consistent.
  const Bytes good = WriteRle8Avi(SmallClip());
  for (std::size_t i = 0; i < good.size(); ++i) {
    for (std::uint8_t v : {0x00, 0x01, 0x7F, 0xFF}) {
      // A fresh copy for each value keeps damage from adding up.
      Bytes avi = good;
      avi[i] = v;
      const auto read = ReadRle8Avi(avi);
      if (!read) continue;
      ASSERT_FALSE(read->frames.empty());
      for (const auto& frame : read->frames) {
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(read->width) * read->height);
        for (std::uint8_t p : frame) ASSERT_LT(p, read->palette.size()) << "byte " << i;
      }
    }
  }
}

TEST(Rle8Avi, AnEmptyFrameChunkRepeatsThePreviousFrame) {
  Clip clip = SmallClip();
  Bytes avi = WriteRle8Avi(clip);
  // Turn the second frame chunk into an empty one followed by JUNK padding.
  const std::size_t first = Find(avi, "00dc");
  // Chunks start at even offsets, so an odd size is followed by a pad byte that the size does not
  // count.
  const std::size_t second = first + 8 + U32At(avi, first + 4) + (U32At(avi, first + 4) & 1);
  ASSERT_EQ(std::string(avi.begin() + second, avi.begin() + second + 4), "00dc");
  const std::uint32_t size = U32At(avi, second + 4);
  PutU32(avi, second + 4, 0);
  std::copy_n("JUNK", 4, avi.begin() + second + 8);
  // The JUNK header takes 8 bytes of the old frame data and its size covers the rest, so the
  // chunks after it do not move. With 32 bytes of frame data, the JUNK size is 24.
  PutU32(avi, second + 12, size + (size & 1) - 8);
  const auto read = ReadRle8Avi(avi);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->frames.size(), 3u);
  EXPECT_EQ(read->frames[1], clip.frames[0]);
  // The third frame codes every pixel, so it comes out right whatever frame precedes it.
  EXPECT_EQ(read->frames[2], clip.frames[2]);
}

}  // namespace
}  // namespace felohop::installer::clip
