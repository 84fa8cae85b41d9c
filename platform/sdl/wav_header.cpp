/*
 * Walks the chunks of a RIFF WAVE file until it reaches the samples, taking the format from the
 * fmt chunk and the length from the data chunk. The format must come first, because the frame
 * count is the data size divided by the block size found there. The owning pointer closes the file
 * on every return.
 */
#include "platform/sdl/wav_header.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace felohop {
namespace {

constexpr Uint16 kFormatPcm = 1;
constexpr Uint16 kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<TWavHeader> ReadWavHeader(const std::string& utf8Name, std::string& error) {
  std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> in(SDL_RWFromFile(utf8Name.c_str(), "rb"),
                                                        &SDL_RWclose);
  if (!in) {
    error = SDL_GetError();
    return std::nullopt;
  }
  const Sint64 fileSize = SDL_RWsize(in.get());
  char id[4];
  auto readId = [&] { return SDL_RWread(in.get(), id, 1, 4) == 4; };
  // The four bytes between the two marks are the RIFF size, read only to step past it.
  if (!readId() || std::memcmp(id, "RIFF", 4) != 0 || (SDL_ReadLE32(in.get()), !readId()) ||
      std::memcmp(id, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  TWavHeader header;
  int blockAlign = 0;
  bool haveFormat = false;
  // Chunks follow one another, each padded to an even length.
  while (readId()) {
    const Uint32 size = SDL_ReadLE32(in.get());
    const Sint64 start = SDL_RWtell(in.get());
    if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
      Uint16 format = SDL_ReadLE16(in.get());
      header.Channels = SDL_ReadLE16(in.get());
      header.Rate = static_cast<int>(SDL_ReadLE32(in.get()));
      SDL_ReadLE32(in.get());  // bytes per second
      blockAlign = SDL_ReadLE16(in.get());
      header.Bits = SDL_ReadLE16(in.get());
      // The 16 bytes read so far and the 8 skipped here lead to offset 24 of the chunk, where the
      // sub-format starts.
      if (format == kFormatExtensible && size >= 40) {
        SDL_RWseek(in.get(), 8, RW_SEEK_CUR);  // extension size, valid bits, channel mask
        format = SDL_ReadLE16(in.get());       // the first two bytes of the sub-format GUID
      }
      header.Pcm = format == kFormatPcm;
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!haveFormat || blockAlign <= 0) break;
      // A file cut short holds only what is there.
      const Sint64 present = std::min<Sint64>(size, std::max<Sint64>(0, fileSize - start));
      header.Frames = static_cast<long>(present / blockAlign);
      return header;
    }
    // Seeking from the chunk's start works however much of it was read; a size of 5 moves on 6
    // bytes.
    if (SDL_RWseek(in.get(), start + size + (size & 1), RW_SEEK_SET) < 0) break;
  }
  error = "no format and data chunks";
  return std::nullopt;
}

}  // namespace felohop
