/*
 * Tests the RLE8 coder in three ways: rows that must survive encoding and decoding, exact bytes
 * expected from the encoder, and hand-written streams for the decoder. The hand-written streams
 * are needed because the encoder emits no delta escapes and ends no row early, so a round trip
 * cannot reach those paths. They share a canvas of 4 x 2 pixels; valid ones are compared with the
 * expected picture, malformed ones must be refused without a write outside the canvas.
 */
#include "installer/clip/rle8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace felohop::installer::clip {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct RowCase {
  const char* name;
  Bytes row;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// Single rows whose coding meets every branch of the encoder: runs, lone
// pixels, literals of odd and even length, the longest run and literal, and
// the escape values 0, 1 and 2 as pixel data.
std::vector<RowCase> RowCases() {
  // Over the limit of 255 for one count, so it is coded as runs of 255 and 45.
  Bytes long_run(300, 7);
  Bytes long_literal;
  // No two neighbours are equal, even where a group of five ends (4 then 1, 5 then 2, 6 then 0),
  // so no run breaks the literal before the 255 limit.
  for (int i = 0; i < 300; ++i)
    long_literal.push_back(static_cast<std::uint8_t>(i % 5 + i / 5 % 3));
  Bytes ramp;
  // The first 255 values fill one literal; the last is left alone and becomes a run of one.
  for (int i = 0; i < 256; ++i) ramp.push_back(static_cast<std::uint8_t>(i));
  return {
      {"OnePixel", {9}},
      {"TwoDifferentPixels", {1, 2}},
      {"RunOfTwo", {4, 4}},
      {"OddLiteral", {0, 1, 2}},
      {"EvenLiteral", {3, 1, 2, 0}},
      {"LiteralThenRun", {5, 6, 7, 8, 8, 8, 8}},
      {"RunThenOddLiteral", {2, 2, 2, 2, 0, 1, 0, 1, 0}},
      {"PairsBetweenSingles", {1, 2, 2, 3, 4, 4, 5}},
      {"RunLongerThan255", long_run},
      {"LiteralLongerThan255", long_literal},
      {"EveryByteValue", ramp},
  };
}

class RowRoundTrip : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowRoundTrip, DecodesToTheSameRowAtEveryHeight) {
  const Bytes& row = GetParam().row;
  const int width = static_cast<int>(row.size());
  // One row is closed by end-of-bitmap alone; three rows also need end-of-line escapes between
  // them.
  for (int height : {1, 3}) {
    // Rows differ from each other so that a row order mistake shows.
    Bytes frame;
    for (int y = 0; y < height; ++y) {
      for (std::uint8_t p : row) frame.push_back(static_cast<std::uint8_t>(p + y));
    }
    const Bytes coded = EncodeRle8(frame, width, height);
    // The filler makes a pixel that was never written show up as a difference, unless its value is
    // itself 0xEE.
    Bytes decoded(frame.size(), 0xEE);
    ASSERT_TRUE(DecodeRle8(coded, width, height, decoded)) << "height " << height;
    EXPECT_EQ(decoded, frame) << "height " << height;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RowRoundTrip, ::testing::ValuesIn(RowCases()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Rle8Encode, CodesRunsLiteralsAndEscapesExactly) {
  // Bottom row first; a 3-pixel literal is padded to an even length.
  const Bytes frame = {1, 2, 3,   // top row: literal
                       5, 5, 5};  // bottom row: run
  // 3 5 is the bottom run and 0 0 ends its line; 0 3 1 2 3 0 is the literal with its pad byte, and
  // 0 1 ends the bitmap.
  const Bytes expected = {3, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1};
  EXPECT_EQ(EncodeRle8(frame, 3, 2), expected);
}

TEST(Rle8Encode, SplitsShortLiteralsIntoSingleRuns) {
  // A literal shorter than 3 cannot be coded: 00 01 and 00 02 are escapes.
  const Bytes frame = {1, 2, 6, 6, 6};
  // 1 1 and 1 2 are runs of one pixel, 3 6 is the run of three.
  const Bytes expected = {1, 1, 1, 2, 3, 6, 0, 1};
  EXPECT_EQ(EncodeRle8(frame, 5, 1), expected);
}

struct StreamCase {
  const char* name;
  Bytes stream;
  Bytes expected;  // 4 x 2, top-down; the canvas starts as all 9
};
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class DecodeStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DecodeStream, LeavesSkippedPixelsAsTheyWere) {
  Bytes canvas(8, 9);
  ASSERT_TRUE(DecodeRle8(GetParam().stream, 4, 2, canvas));
  EXPECT_EQ(canvas, GetParam().expected);
}

// Streams start at the bottom row, so what they write first appears in the second half of the
// expected pixels. DeltaRightAndUp moves from the bottom-left corner to column 1 of the top row,
// then writes two 5s. DeltaToTheRowEnd puts the cursor at column 4, equal to the width: that is
// allowed as long as no pixel is written there.
INSTANTIATE_TEST_SUITE_P(
    Streams, DecodeStream,
    ::testing::Values(
        StreamCase{"EndOfLineEarly", {2, 1, 0, 0, 4, 3, 0, 1}, {3, 3, 3, 3, 1, 1, 9, 9}},
        StreamCase{"EndOfBitmapEarly", {1, 4, 0, 1}, {9, 9, 9, 9, 4, 9, 9, 9}},
        StreamCase{"DeltaRightAndUp", {0, 2, 1, 1, 2, 5, 0, 1}, {9, 5, 5, 9, 9, 9, 9, 9}},
        StreamCase{"DeltaToTheRowEnd", {0, 2, 4, 0, 0, 0, 1, 6, 0, 1}, {6, 9, 9, 9, 9, 9, 9, 9}},
        StreamCase{"EmptyBitmap", {0, 1}, {9, 9, 9, 9, 9, 9, 9, 9}}),
    [](const auto& c) { return std::string(c.param.name); });

struct BadCase {
  const char* name;
  Bytes stream;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class DecodeMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(DecodeMalformed, FailsWithoutWritingOutside) {
  // The canvas sits between guard bytes that must survive.
  Bytes memory(4 + 8 + 4, 0xAB);
  std::span<std::uint8_t> canvas(memory.data() + 4, 8);
  EXPECT_FALSE(DecodeRle8(GetParam().stream, 4, 2, canvas));
  for (int i : {0, 1, 2, 3, 12, 13, 14, 15}) EXPECT_EQ(memory[i], 0xAB) << "guard " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DecodeMalformed,
    ::testing::Values(BadCase{"Empty", {}}, BadCase{"NoEndOfBitmap", {4, 1, 0, 0, 4, 1}},
                      BadCase{"OddTrailingByte", {4, 1, 0}}, BadCase{"RunPastRowEnd", {5, 1, 0, 1}},
                      BadCase{"RunAfterLastRow", {0, 0, 0, 0, 1, 1, 0, 1}},
                      BadCase{"TooManyLineEnds", {0, 0, 0, 0, 0, 0, 0, 1}},
                      BadCase{"LiteralPastRowEnd", {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}},
                      BadCase{"LiteralCutShort", {0, 4, 1, 2}},
                      BadCase{"LiteralMissingPad", {0, 3, 1, 2, 3}},
                      BadCase{"DeltaCutShort", {0, 2, 1}},
                      BadCase{"DeltaPastRight", {0, 2, 5, 0, 0, 1}},
                      BadCase{"DeltaPastTop", {0, 2, 0, 3, 0, 1}}),
    [](const auto& c) { return std::string(c.param.name); });

// The stream is a valid empty picture, so only the canvas can cause the refusal: 7 bytes where 4 x
// 2 needs 8. In the second call the empty canvas does match 0 x 0, and the zero dimensions
// themselves are refused.
TEST(Rle8Decode, RefusesACanvasOfTheWrongSize) {
  Bytes canvas(7, 0);
  EXPECT_FALSE(DecodeRle8(Bytes{0, 1}, 4, 2, canvas));
  EXPECT_FALSE(DecodeRle8(Bytes{0, 1}, 0, 0, std::span<std::uint8_t>{}));
}

}  // namespace
}  // namespace felohop::installer::clip
