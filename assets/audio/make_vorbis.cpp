// felohop_make_vorbis WAV_FILE OGG_FILE
// Encodes one music file as Ogg Vorbis for the browser build.
#include <cstdio>
#include <exception>

#include "assets/audio/sound_file.h"
#include "assets/audio/vorbis_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WAV_FILE OGG_FILE\n", argv[0]);
    return 2;
  }
  try {
    const felohop::audio::SoundFileInfo sound = felohop::audio::ReadSoundFile(argv[1]);
    felohop::audio::WriteVorbisFile(argv[2], sound, felohop::audio::kMusicVorbisQuality);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "felohop_make_vorbis: %s\n", error.what());
    return 1;
  }
  return 0;
}
