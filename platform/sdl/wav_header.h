// The format and length of a RIFF WAVE file, read from its chunk headers
// without reading its samples: the game checks every sound file at start-up
// but leaves the samples in the file until SDL_mixer reads them (effects
// once, music a piece at a time while it plays).
#pragma once

#include <optional>
#include <string>

namespace felohop {

struct TWavHeader {
  bool Pcm = false;  // uncompressed integer samples
  int Channels = 0;
  int Rate = 0;
  int Bits = 0;
  long Frames = 0;  // whole sample frames that the file holds
};

// Reads the header of the file named in UTF-8; nothing, with the reason in
// `error`, when it cannot be read or is not a WAVE file.
std::optional<TWavHeader> ReadWavHeader(const std::string& utf8Name, std::string& error);

}  // namespace felohop
