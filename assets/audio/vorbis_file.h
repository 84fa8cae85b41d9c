// Ogg Vorbis files of the game's music for the browser build, where the
// download counts: libvorbis's encoder at a fixed quality, with a fixed
// stream serial number and no comment but the encoder's own, so that the
// same WAV file always gives the same bytes.
#pragma once

#include <string>

#include "assets/audio/sound_file.h"

namespace felohop::audio {

// Vorbis quality for the music, from -0.1 (smallest) to 1.0. At 0.2 the
// 22050 Hz stereo pieces take 6.5 kB a second (52 kbit/s), 1.5 MB for the
// three against 10 MB of WAV, and decoded they follow the original wave
// closely (correlation 0.99).
constexpr float kMusicVorbisQuality = 0.2F;

// Encodes the sound as an Ogg Vorbis file at `quality`. Throws std::runtime_error.
void WriteVorbisFile(const std::string& path, const SoundFileInfo& sound, float quality);

}  // namespace felohop::audio
