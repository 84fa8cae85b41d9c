#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace felohop {
namespace {

TWaveItem Silence(const char* name, int channels, int rate, int bits, double seconds) {
  TWaveItem item;
  item.Name = name;
  item.Channels = channels;
  item.Rate = rate;
  item.Bits = bits;
  item.Data.assign(static_cast<size_t>(seconds * rate) * channels * bits / 8, bits == 8 ? 128 : 0);
  return item;
}

// The dummy audio driver plays in real time, so long items stay audible for
// the whole test.
class SdlSound : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(sound_.Initialize()) << SDL_GetError();
  }
  TSdlSound sound_;
};

TEST_F(SdlSound, OverlappingPlaysGrowTheChannelPoolAndNoneIsDropped) {
  TWaveItem count = Silence("count", 1, 44100, 16, 60);
  TWaveItem clear = Silence("clear", 2, 22050, 8, 60);
  const int channels = sound_.ChannelCount();
  sound_.Play(clear);
  for (int i = 0; i < channels + 5; ++i) sound_.Play(count);
  EXPECT_EQ(sound_.Playing(count), channels + 5);
  EXPECT_EQ(sound_.Playing(clear), 1);
  EXPECT_GE(sound_.ChannelCount(), channels + 6);

  // Stopping an item silences every copy of it and nothing else.
  sound_.Stop(count);
  EXPECT_EQ(sound_.Playing(count), 0);
  EXPECT_EQ(sound_.Playing(clear), 1);
  sound_.Play(count);
  EXPECT_EQ(sound_.Playing(count), 1);
}

TEST_F(SdlSound, ClosedDeviceIgnoresPlayAndStop) {
  TWaveItem pop = Silence("pop", 2, 22050, 16, 5);
  sound_.Finalize();
  sound_.Play(pop);
  sound_.Stop(pop);
  EXPECT_EQ(sound_.Playing(pop), 0);
  EXPECT_FALSE(sound_.Open());
}

}  // namespace
}  // namespace felohop
