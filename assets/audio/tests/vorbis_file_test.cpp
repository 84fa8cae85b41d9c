// The browser build's music: Ogg Vorbis made from the WAV files, the same
// bytes on every build, decoding to the same shape and the same music.
#include "assets/audio/vorbis_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "assets/audio/sound_file.h"

namespace felohop::audio {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How closely the decoded channel follows the original, 1 for the same wave.
double Correlation(const SoundFileInfo& a, const SoundFileInfo& b, int channel) {
  double ab = 0;
  double aa = 0;
  double bb = 0;
  for (long frame = 0; frame < a.frames; ++frame) {
    const double x = a.samples[size_t(frame * a.channels + channel)];
    const double y = b.samples[size_t(frame * b.channels + channel)];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return ab / std::sqrt(aa * bb);
}

TEST(VorbisFile, MusicEncodesTheSameBytesTwiceAndDecodesToTheSameMusic) {
  // The first 20 seconds of a piece, in its 8-bit stereo form.
  SoundFileInfo music =
      ReadSoundFile(std::filesystem::path(FELOHOP_TEST_ASSET_DIR) / "music" / "80sec.wav");
  music.frames = 20 * music.rate;
  music.samples.resize(size_t(music.frames * music.channels));

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("felohop-vorbis-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  WriteVorbisFile(folder / "first.ogg", music, kMusicVorbisQuality);
  WriteVorbisFile(folder / "second.ogg", music, kMusicVorbisQuality);
  const std::string first = ReadBytes(folder / "first.ogg");
  EXPECT_EQ(first, ReadBytes(folder / "second.ogg"));
  // About a sixth of the WAV file's bytes.
  EXPECT_LT(first.size(), music.samples.size() / 4);

  const SoundFileInfo decoded = ReadSoundFile(folder / "first.ogg");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(decoded.wav);
  ASSERT_EQ(decoded.channels, music.channels);
  EXPECT_EQ(decoded.rate, music.rate);
  ASSERT_EQ(decoded.frames, music.frames);
  for (int channel = 0; channel < music.channels; ++channel)
    EXPECT_GT(Correlation(music, decoded, channel), 0.95) << "channel " << channel;
}

}  // namespace
}  // namespace felohop::audio
