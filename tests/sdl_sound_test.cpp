#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/asset_fixture.h"
#include "tests/temp_dir.h"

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

// A sound left in its file, as the asset loader leaves every sound.
std::unique_ptr<TWaveItem> InFile(const std::filesystem::path& file, const char* name,
                                  double seconds) {
  WriteSilentWav(file, 2, 22050, 8, static_cast<long>(seconds * 22050));
  auto item = std::make_unique<TWaveItem>();
  item->Name = name;
  item->Channels = 2;
  item->Rate = 22050;
  item->Bits = 8;
  item->File = file.string();
  item->FileFrames = static_cast<long>(seconds * 22050);
  return item;
}

TEST_F(SdlSound, MusicIsStreamedOnePieceAtATimeBesideTheEffects) {
  TTempDir dir;
  TDXWaveList music("BgMusic");
  music.Add(InFile(dir.Path() / "70sec.wav", "70sec", 30));
  music.Add(InFile(dir.Path() / "80sec.wav", "80sec", 30));
  std::unique_ptr<TWaveItem> clear = InFile(dir.Path() / "clear.wav", "clear", 30);
  sound_.PrepareMusic(music);
  sound_.Play(*clear);  // an effect from its file
  sound_.Play(music[0]);
  EXPECT_EQ(sound_.Playing(music[0]), 1);
  EXPECT_EQ(Mix_PlayingMusic(), 1);  // on SDL_mixer's one music stream
  sound_.Play(music[1]);             // the next piece replaces it
  EXPECT_EQ(sound_.Playing(music[0]), 0);
  EXPECT_EQ(sound_.Playing(music[1]), 1);
  sound_.Stop(music[0]);  // not playing: nothing happens
  EXPECT_EQ(sound_.Playing(music[1]), 1);
  EXPECT_EQ(sound_.Playing(*clear), 1);

  sound_.Stop(music[1]);
  EXPECT_EQ(sound_.Playing(music[1]), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(sound_.Playing(*clear), 1);
}

// While the game is inactive the device is closed (no thread runs); the
// music then goes on from where it stood.
TEST_F(SdlSound, PauseClosesTheDeviceAndTheMusicGoesOnWhereItStood) {
  TTempDir dir;
  TDXWaveList music("BgMusic");
  music.Add(InFile(dir.Path() / "90sec.wav", "90sec", 30));
  std::unique_ptr<TWaveItem> pop = InFile(dir.Path() / "pop.wav", "pop", 30);
  sound_.PrepareMusic(music);
  sound_.Play(music[0]);
  sound_.Play(*pop);
  Mix_SetMusicPosition(12.5);  // somewhere into the piece
  sound_.Pause(true);
  int frequency = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0);  // no device open
  sound_.Play(*pop);                                          // ignored while paused
  EXPECT_EQ(sound_.Playing(*pop), 0);
  sound_.Pause(false);
  EXPECT_EQ(sound_.Playing(music[0]), 1);
  EXPECT_NEAR(Mix_GetMusicPosition(nullptr), 12.5, 0.5);
  EXPECT_EQ(sound_.Playing(*pop), 0);  // the effect ended with the pause
  sound_.Play(*pop);
  EXPECT_EQ(sound_.Playing(*pop), 1);
}

// Effects piled on the music must add up above full scale for the limiter
// to bring them down unclipped: the mixer works in floating point. The
// player's volume and mute outlive the device's closing during a pause.
TEST_F(SdlSound, MixesInFloatingPointAndKeepsVolumeAndMuteAcrossAPause) {
  EXPECT_EQ(sound_.Description(), "22050 Hz, 2 channels, F32");
  sound_.SetVolume(30);
  sound_.SetMuted(true);
  sound_.Pause(true);
  EXPECT_EQ(sound_.Description(), "none");
  sound_.Pause(false);
  EXPECT_EQ(sound_.Description(), "22050 Hz, 2 channels, F32");
  EXPECT_EQ(sound_.Volume(), 30);
  EXPECT_TRUE(sound_.Muted());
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
