// The generators must write the same bytes on every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/audio/effects.h"
#include "assets/audio/music.h"
#include "assets/audio/score.h"
#include "assets/audio/sound_file.h"
#include "assets/catalog.h"

namespace felohop::audio {
namespace {

// The inputs at 0.49 and 0.51 of a step lie just either side of the rounding border, for both
// sample sizes and, at 8 bits, both signs. Full scale gives -32767 rather than -32768, which pins
// the symmetric range.
TEST(Quantize, RoundsToTheNearestStepAndClampsAtFullScale) {
  struct {
    float in;
    int bits;
    short out;
  } cases[] = {
      {0.0f, 16, 0},          {1.0f, 16, 32767},    {-1.0f, 16, -32767},
      {1.5f, 16, 32767},      {-3.0f, 16, -32767},  {0.51f / 32767, 16, 1},
      {0.49f / 32767, 16, 0}, {1.0f, 8, 127 * 256}, {-1.0f, 8, -127 * 256},
      {0.51f / 127, 8, 256},  {-0.49f / 127, 8, 0}, {-0.51f / 127, 8, -256},
  };
  for (auto c : cases)
    EXPECT_EQ(Quantize({c.in}, c.bits)[0], c.out) << c.in << " at " << c.bits << " bits";
}

TEST(EffectsAreDeterministic, SameBytesTwiceAndAsTheBuiltFile) {
  const catalog::ListSpec* list = catalog::FindList("MainForm.DXWaveList");
  ASSERT_NE(list, nullptr);
  for (const catalog::SoundSpec& spec : list->sounds) {
    SCOPED_TRACE(spec.name);
    std::vector<short> first = Quantize(MakeEffect(spec).samples, spec.bits);
    std::vector<short> second = Quantize(MakeEffect(spec).samples, spec.bits);
    ASSERT_EQ(first, second);
    SoundFileInfo file = ReadSoundFile(std::filesystem::path(FELOHOP_TEST_ASSET_DIR) /
                                       list->directory / catalog::FileName(*list, spec.name));
    // Stops the test here on a length mismatch, since the loop below indexes both vectors by the
    // same i.
    ASSERT_EQ(file.samples.size(), first.size());
    // Dividing by 32768 matches how libsndfile scales integers to floats: one 8-bit step is stored
    // as 256 and reads back as 256 / 32768 = 1/128. Both sides are exact in a float, so plain
    // equality holds.
    for (size_t i = 0; i < first.size(); ++i)
      ASSERT_EQ(file.samples[i], first[i] / 32768.0f) << "sample " << i;
  }
}

TEST(EffectsAreDeterministic, UnknownNameIsRefused) {
  catalog::SoundSpec spec{"nothing", 1, 22050, 16, 0.1};
  EXPECT_THROW(MakeEffect(spec), std::invalid_argument);
}

TEST(MusicIsDeterministic, TwoRendersOfAnExcerptAreIdentical) {
  // Three seconds of each piece, with reverb and chorus, from two fresh synths.
  for (const char* name : {"70sec", "80sec", "90sec"}) {
    SCOPED_TRACE(name);
    Score score = LoadScore(std::string(FELOHOP_TEST_MUSIC_DIR) + "/" + name + ".score");
    long frames = 3 * 22050;
    Sound first = RenderScore(score, 2, 22050, frames, FELOHOP_TEST_SOUND_FONT);
    Sound second = RenderScore(score, 2, 22050, frames, FELOHOP_TEST_SOUND_FONT);
    // Two silent renders would also be equal, so the excerpt must first be shown to contain sound.
    EXPECT_GT(Measure(first.samples).peak, 0.01);
    EXPECT_EQ(Quantize(first.samples, 16), Quantize(second.samples, 16));
    // Stricter than the quantized comparison above, which would hide differences smaller than a
    // 16-bit step.
    EXPECT_TRUE(first.samples == second.samples);
  }
}

// The whole note lasts 4 beats, 2 s at tempo 120. The expected limit of 1 s in a 3 s file means
// that 2 s are kept free for the decay.
TEST(MusicEnding, ScoreThatRunsIntoTheEndIsRefusedWithBothTimes) {
  // One bar of 2 s in a 3 s file leaves only 1 s for the sound to die away.
  Score score = ParseScore("tempo 120\ntrack t\n  c4:1\n", "late");
  catalog::SoundSpec spec{"late", 2, 22050, 8, 3.0};
  try {
    MakeMusic(score, spec, FELOHOP_TEST_SOUND_FONT);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    std::string text = error.what();
    EXPECT_NE(text.find("ends at 2 s"), std::string::npos) << text;
    EXPECT_NE(text.find("must end by 1 s"), std::string::npos) << text;
  }
}

// The half-note chord ends after 2 beats, which is 1 s, and so leaves 2.5 s of the 3.5 s file for
// the decay.
TEST(MusicEnding, ShortScoreDiesAwayBeforeTheEnd) {
  Score score = ParseScore("tempo 120\ntrack t program=0\n  c4+e4+g4:2\n", "short");
  catalog::SoundSpec spec{"short", 2, 22050, 8, 3.5};
  Sound sound = MakeMusic(score, spec, FELOHOP_TEST_SOUND_FONT);
  ASSERT_EQ(sound.Frames(), spec.Frames());
  EXPECT_NEAR(Measure(sound.samples).peak, kMusicPeak, 1e-6);
  // A tenth of a second: 2205 frames, or 4410 interleaved samples in stereo.
  long tail = sound.rate / 10;
  std::span<const float> end =
      std::span<const float>(sound.samples).last(size_t(tail * sound.channels));
  // Half an 8-bit step. Anything below it times 127 stays under 0.5, so Quantize turns the whole
  // tail into zeros.
  EXPECT_LT(Measure(end).peak, 0.5 / 128);
}

}  // namespace
}  // namespace felohop::audio
