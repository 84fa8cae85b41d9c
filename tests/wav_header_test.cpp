// Reading a WAV file's format and length without its samples.
#include "platform/sdl/wav_header.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/asset_fixture.h"
#include "tests/temp_dir.h"

namespace felohop {
namespace {

void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(v >> (8 * i)));
}

TEST(WavHeader, ReadsFormatAndLengthPastOtherChunks) {
  TTempDir dir;
  WriteSilentWav(dir.Path() / "plain.wav", 2, 22050, 8, 1234);
  std::string error;
  std::optional<TWavHeader> plain = ReadWavHeader((dir.Path() / "plain.wav").string(), error);
  ASSERT_TRUE(plain) << error;
  EXPECT_TRUE(plain->Pcm);
  EXPECT_EQ(plain->Channels, 2);
  EXPECT_EQ(plain->Rate, 22050);
  EXPECT_EQ(plain->Bits, 8);
  EXPECT_EQ(plain->Frames, 1234);

  // An odd-sized chunk before the format (padded to even), a list between
  // format and data, and a data chunk longer than what the file holds.
  std::ofstream out(dir.Path() / "odd.wav", std::ios::binary);
  out.write("RIFF", 4);
  Put(out, 0, 4);
  out.write("WAVEjunk", 8);
  Put(out, 3, 4);
  out.write("abc\0", 4);
  out.write("fmt ", 4);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, 1, 2);
  Put(out, 44100, 4);
  Put(out, 88200, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("LIST", 4);
  Put(out, 4, 4);
  out.write("INFO", 4);
  out.write("data", 4);
  Put(out, 1000, 4);
  out.write(std::string(100, '\0').data(), 100);
  out.close();
  std::optional<TWavHeader> odd = ReadWavHeader((dir.Path() / "odd.wav").string(), error);
  ASSERT_TRUE(odd) << error;
  EXPECT_EQ(odd->Rate, 44100);
  EXPECT_EQ(odd->Bits, 16);
  EXPECT_EQ(odd->Frames, 50);
}

TEST(WavHeader, RefusesWhatIsNotAWaveFile) {
  TTempDir dir;
  std::ofstream(dir.Path() / "text.wav") << "RIFF....AVI LIST";
  std::string error;
  EXPECT_FALSE(ReadWavHeader((dir.Path() / "text.wav").string(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ReadWavHeader((dir.Path() / "missing.wav").string(), error));
}

}  // namespace
}  // namespace felohop
