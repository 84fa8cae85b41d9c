#include "platform/sdl/ogg_header.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace felohop {
namespace {

// A page: "OggS", version, flags, 64-bit granule position, serial number,
// page number, checksum, segment count, then that many segment sizes and
// the segments.
constexpr size_t kPageHeader = 27;
// The most a page can take: its header, 255 sizes and 255 segments of 255.
constexpr size_t kLongestPage = kPageHeader + 255 + 255 * 255;
// The identification packet: type 1, "vorbis", version, channels, rate.
constexpr size_t kIdentification = 16;

uint32_t Le32(const unsigned char* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The page's whole length when a page header starts at p with `left` bytes
// from there on and the page ends inside them; 0 otherwise.
size_t PageLength(const unsigned char* p, size_t left) {
  if (left < kPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
  const size_t segments = p[26];
  if (left < kPageHeader + segments) return 0;
  size_t length = kPageHeader + segments;
  for (size_t i = 0; i < segments; ++i) length += p[kPageHeader + i];
  return length <= left ? length : 0;
}

}  // namespace

std::optional<TOggVorbisHeader> ReadOggVorbisHeader(const std::string& utf8Name,
                                                    std::string& error) {
  std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> in(SDL_RWFromFile(utf8Name.c_str(), "rb"),
                                                        &SDL_RWclose);
  if (!in) {
    error = SDL_GetError();
    return std::nullopt;
  }
  const Sint64 fileSize = SDL_RWsize(in.get());
  // The first page holds the identification packet alone.
  std::vector<unsigned char> first(kPageHeader + 1 + kIdentification);
  if (SDL_RWread(in.get(), first.data(), 1, first.size()) != first.size() ||
      std::memcmp(first.data(), "OggS", 4) != 0 || first[26] != 1 || first[27] < kIdentification ||
      first[28] != 1 || std::memcmp(first.data() + 29, "vorbis", 6) != 0) {
    error = "not an Ogg Vorbis file";
    return std::nullopt;
  }
  TOggVorbisHeader header;
  header.Channels = first[39];
  header.Rate = static_cast<int>(Le32(first.data() + 40));

  // The stream's length is the granule position of its last page, which
  // lies in the file's last 64 kB: the last page found there that runs
  // exactly to the end of the file.
  const Sint64 tailSize = std::min<Sint64>(fileSize, kLongestPage);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  if (SDL_RWseek(in.get(), fileSize - tailSize, RW_SEEK_SET) < 0 ||
      SDL_RWread(in.get(), tail.data(), 1, tail.size()) != tail.size()) {
    error = "cannot read the end of the file";
    return std::nullopt;
  }
  for (size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0; at-- > 0;) {
    if (PageLength(tail.data() + at, tail.size() - at) != tail.size() - at) continue;
    const unsigned char* granule = tail.data() + at + 6;
    header.Frames = static_cast<long>(Le32(granule) | (uint64_t{Le32(granule + 4)} << 32));
    return header;
  }
  error = "the file does not end with a whole Ogg page";
  return std::nullopt;
}

}  // namespace felohop
