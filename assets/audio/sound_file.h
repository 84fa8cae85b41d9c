// Reading and writing sound files in the catalog's formats (plain PCM WAV,
// 8-bit unsigned or 16-bit signed) through libsndfile.
#pragma once

#include <string>
#include <vector>

#include "assets/audio/sound.h"
#include "assets/catalog.h"

namespace felohop::audio {

// Rounds to the nearest step of the given sample size (8 or 16 bits), without
// dither so that the same input always gives the same bytes; clamps at full
// scale. Returns 16-bit values (an 8-bit step is 256 of them).
std::vector<short> Quantize(const std::vector<float>& samples, int bits);

// Writes the sound in the row's format. The sound must already have the row's
// channels, rate and frame count. Throws std::runtime_error.
void WriteSoundFile(const std::string& path, const catalog::SoundSpec& spec, const Sound& sound);

struct SoundFileInfo {
  int channels = 0;
  int rate = 0;
  int bits = 0;  // 8 for unsigned 8-bit PCM, 16 for signed 16-bit PCM, 0 otherwise
  bool wav = false;
  long frames = 0;
  std::vector<float> samples;  // interleaved, full scale +-1.0
};

// Reads a whole sound file back. Throws std::runtime_error.
SoundFileInfo ReadSoundFile(const std::string& path);

}  // namespace felohop::audio
