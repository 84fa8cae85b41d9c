// Checks the files the build wrote: shape, levels and clean edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "assets/audio/sound_file.h"
#include "assets/catalog.h"

namespace felohop::audio {
namespace {

// Points at a catalog entry and its list without owning either, so both must outlive the tests.
struct Row {
  const catalog::ListSpec* list;
  const catalog::SoundSpec* sound;
};

// Names the row in test output instead of dumping its pointers.
void PrintTo(const Row& row, std::ostream* out) { *out << row.sound->name; }

// Runs when the suite is instantiated, before any test body. The loops bind by reference so that
// the stored addresses are those of the catalog's entries and not of loop copies.
std::vector<Row> SoundRows() {
  std::vector<Row> rows;
  for (const catalog::ListSpec& list : catalog::Lists())
    for (const catalog::SoundSpec& sound : list.sounds) rows.push_back({&list, &sound});
  return rows;
}

class SoundFile : public testing::TestWithParam<Row> {
 protected:
  // Reads the file anew for each test and row. A failed assertion here makes GoogleTest skip the
  // test body, so the checks never run on a missing file.
  void SetUp() override {
    const Row& row = GetParam();
    path_ = std::filesystem::path(FELOHOP_TEST_ASSET_DIR) / row.list->directory /
            catalog::FileName(*row.list, row.sound->name);
    ASSERT_TRUE(std::filesystem::exists(path_)) << path_;
    file_ = ReadSoundFile(path_);
  }
  const catalog::SoundSpec& Shape() const { return *GetParam().sound; }
  // Decided by the list's directory; the conversion to std::string makes this compare text instead
  // of pointers.
  bool IsMusic() const { return std::string(GetParam().list->directory) == "music"; }
  // The largest value a file of this sample size can hold, read back.
  double TopStep() const { return Shape().bits == 8 ? 127.0 / 128 : 32767.0 / 32768; }
  // Takes a range in frames and turns it into samples of all channels. The range must lie inside
  // the file, as subspan does not check it.
  std::span<const float> Frames(long from, long count) const {
    return std::span<const float>(file_.samples)
        .subspan(size_t(from * file_.channels), size_t(count * file_.channels));
  }

  std::string path_;
  SoundFileInfo file_;
};

TEST_P(SoundFile, HasTheExactFormatAndLengthOfItsRow) {
  EXPECT_TRUE(file_.wav);
  EXPECT_EQ(file_.channels, Shape().channels);
  EXPECT_EQ(file_.rate, Shape().rate);
  EXPECT_EQ(file_.bits, Shape().bits);
  EXPECT_EQ(file_.frames, Shape().Frames());
  // The row's own frame count is compared above; this ties it to the stated seconds, to within 10
  // ms.
  EXPECT_NEAR(double(file_.frames) / file_.rate, Shape().seconds, 0.01);
}

TEST_P(SoundFile, IsAudibleWithoutClipping) {
  Levels levels = Measure(file_.samples, TopStep());
  EXPECT_GT(levels.peak, 0.2);
  EXPECT_GT(levels.rms, IsMusic() ? 0.05 : 0.005);
  // Allows one full-scale sample in 10000. The division rounds down, so a file with fewer than
  // 10000 samples may have none.
  EXPECT_LE(levels.clipped, long(file_.samples.size() / 10000)) << "samples at full scale";
}

TEST_P(SoundFile, StartsAndEndsWithoutAClick) {
  // At 8 bits this lets through one step, 1/128, but not two. At 16 bits 0.002 is about 65 steps.
  const double quiet = Shape().bits == 8 ? 1.5 / 128 : 0.002;
  EXPECT_LE(Measure(Frames(0, 1)).peak, quiet);
  // The last 100 ms: the sound has died away (music) or faded out (effects).
  long tail = file_.rate / 10;
  Levels end = Measure(Frames(file_.frames - tail, tail));
  // Music must be quiet through the whole tail, while an effect may still be fading and is held to
  // its last frame.
  EXPECT_LE(IsMusic() ? end.peak : Measure(Frames(file_.frames - 1, 1)).peak, quiet);
  if (IsMusic()) {
    // If an 8-bit tail holds nothing but zeros and single steps, this limits the steps to a
    // quarter of the samples, since sqrt(1/4) / 128 = 0.5 / 128.
    EXPECT_LE(end.rms, 0.5 / 128);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalog, SoundFile, testing::ValuesIn(SoundRows()),
                         [](const testing::TestParamInfo<Row>& row) {
                           std::string name = row.param.sound->name;
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name.
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });

TEST(MusicFiles, PlayThroughoutTheirBody) {
  const catalog::ListSpec* list = catalog::FindList("BgMusic");
  ASSERT_NE(list, nullptr);
  for (const catalog::SoundSpec& spec : list->sounds) {
    SoundFileInfo file = ReadSoundFile(std::filesystem::path(FELOHOP_TEST_ASSET_DIR) /
                                       list->directory / catalog::FileName(*list, spec.name));
    // No two-second stretch before the final cadence's decay is silent.
    long window = 2L * file.rate;
    long body = file.frames - 4L * file.rate;
    // The windows overlap by half. A silence from second 1 to second 3 would be split between
    // windows laid end to end, but here it fills one of its own.
    for (long from = 0; from + window <= body; from += window / 2) {
      std::span<const float> part =
          std::span<const float>(file.samples)
              .subspan(size_t(from * file.channels), size_t(window * file.channels));
      EXPECT_GT(Measure(part).rms, 0.02) << spec.name << " at " << from / file.rate << " s";
    }
  }
}

}  // namespace
}  // namespace felohop::audio
