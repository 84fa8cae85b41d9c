// The format and length of an Ogg Vorbis file, read from its first and last
// pages without decoding it: the browser build keeps its music in that form
// (a sixth of the download of the WAV files), and the game checks each piece
// against the catalog at start-up as it does a WAV file.
#pragma once

#include <optional>
#include <string>

namespace felohop {

struct TOggVorbisHeader {
  int Channels = 0;
  int Rate = 0;
  long Frames = 0;  // sample frames: the position the last page ends at
};

// Reads the header of the file named in UTF-8; nothing, with the reason in
// `error`, when it cannot be read or is not an Ogg Vorbis file.
std::optional<TOggVorbisHeader> ReadOggVorbisHeader(const std::string& utf8Name,
                                                    std::string& error);

}  // namespace felohop
