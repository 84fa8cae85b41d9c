// The last step of the sound: the player's volume and mute, and the limiter
// that keeps the mix of effects piled on the music below full scale.
#include "platform/sdl/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace felohop {
namespace {

constexpr int kRate = 22050;
constexpr int kBuffer = 1024;  // frames, as the game's device takes them

// Stereo frames of a sine of the given peak, from frame `start` on.
std::vector<float> Sine(double peak, int frames, int start = 0) {
  std::vector<float> samples(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float v = static_cast<float>(peak * std::sin(2 * M_PI * 440.0 * (start + i) / kRate));
    samples[2 * static_cast<size_t>(i)] = v;
    samples[2 * static_cast<size_t>(i) + 1] = -v;
  }
  return samples;
}

// Runs `buffers` buffers of a sine through the limiter; returns the output.
std::vector<float> Through(TMixLimiter& limiter, double peak, int buffers, int& clock) {
  std::vector<float> out;
  for (int b = 0; b < buffers; ++b) {
    std::vector<float> buffer = Sine(peak, kBuffer, clock);
    clock += kBuffer;
    limiter.Process(buffer.data(), kBuffer, 2);
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  return out;
}

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
  float peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// A mix below the ceiling passes untouched; one that piles up far above it
// comes out at the ceiling and never above, and once it is quiet again the
// limit lets go within a second.
TEST(MixLimiter, KeepsEverySampleBelowFullScaleAndLetsGoAfterwards) {
  TMixLimiter limiter(kRate);
  int clock = 0;
  const std::vector<float> quiet = Through(limiter, 0.6, 4, clock);
  const std::vector<float> expected = Sine(0.6, 4 * kBuffer);
  EXPECT_EQ(quiet, expected);

  for (double peak : {1.0, 2.5, 8.0}) {
    const std::vector<float> loud = Through(limiter, peak, 8, clock);
    EXPECT_LE(Peak(loud, 0, loud.size()), TMixLimiter::kCeiling) << peak;
    // Lowered by just enough: the loud part still reaches the ceiling.
    EXPECT_GT(Peak(loud, loud.size() / 2, loud.size()), 0.99f * TMixLimiter::kCeiling) << peak;
  }
  const std::vector<float> after = Through(limiter, 0.6, 22, clock);  // a second
  const size_t lastBuffer = after.size() - 2 * kBuffer;
  EXPECT_GT(Peak(after, lastBuffer, after.size()), 0.6f * 0.98f);
  EXPECT_LE(Peak(after, 0, after.size()), 0.6f);
}

// Volume follows its square; a change takes the length of one buffer to
// arrive, in even steps (no click); mute silences the mix and gives it back.
TEST(MixLimiter, VolumeAndMuteChangeTheLevelSmoothly) {
  TMixLimiter limiter(kRate);
  int clock = 0;
  Through(limiter, 0.5, 1, clock);
  limiter.SetVolume(50);
  std::vector<float> ramp(static_cast<size_t>(kBuffer) * 2, 0.5f);
  limiter.Process(ramp.data(), kBuffer, 2);
  for (int i = 1; i < kBuffer; ++i)
    ASSERT_LT(ramp[2 * i - 2] - ramp[2 * i], 0.5f * 0.75f / kBuffer * 1.01f) << i;
  EXPECT_NEAR(ramp.back(), 0.5f * 0.25f, 1e-4f);
  const std::vector<float> half = Through(limiter, 0.5, 2, clock);
  EXPECT_NEAR(Peak(half, 0, half.size()), 0.5f * 0.25f, 1e-3f);

  limiter.SetMuted(true);
  Through(limiter, 0.5, 1, clock);
  const std::vector<float> muted = Through(limiter, 0.5, 2, clock);
  EXPECT_EQ(Peak(muted, 0, muted.size()), 0.0f);
  EXPECT_EQ(limiter.Volume(), 50);
  limiter.SetMuted(false);
  Through(limiter, 0.5, 1, clock);
  const std::vector<float> back = Through(limiter, 0.5, 2, clock);
  EXPECT_NEAR(Peak(back, 0, back.size()), 0.5f * 0.25f, 1e-3f);

  limiter.SetVolume(250);
  EXPECT_EQ(limiter.Volume(), 100);
  limiter.SetVolume(-3);
  EXPECT_EQ(limiter.Volume(), 0);
}

}  // namespace
}  // namespace felohop
