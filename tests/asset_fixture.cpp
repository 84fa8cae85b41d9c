/*
 * Builds a whole asset folder from the catalog. WriteSolidAssets goes through the lists in order,
 * paints each pattern's cell of a sheet in the colour that PatternColour gives it and writes a
 * silent WAV for each sound. Pictures are drawn on SDL surfaces and saved by SDL, while sound
 * files are put together field by field with Put16 and Put32. A picture's number is its place
 * across all the lists, so a test can work out the colour it should find.
 */
#include "tests/asset_fixture.h"

#include <SDL.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/catalog.h"

namespace felohop {
namespace {

using TSurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The result is null when SDL cannot make the surface; both callers check it before drawing.
TSurfacePtr NewSurface(int width, int height, int bitsPerPixel) {
  Uint32 format = bitsPerPixel == 24 ? SDL_PIXELFORMAT_BGR24 : SDL_PIXELFORMAT_ARGB8888;
  return TSurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, bitsPerPixel, format),
                     &SDL_FreeSurface);
}

void Save(SDL_Surface* surface, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  if (SDL_SaveBMP(surface, file.c_str()) != 0)
    throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

void Put32(std::ofstream& out, uint32_t v) {
  // Lowest byte first on any machine, as RIFF and Ogg want it: 44100 (0xAC44) goes out as 44 AC 00
  // 00.
  const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
  const char bytes[] = {char(v), char(v >> 8)};
  out.write(bytes, 2);
}

// One Ogg page holding one packet, its checksum left 0 (no reader here
// checks it).
void PutOggPage(std::ofstream& out, uint8_t flags, uint64_t granule, uint32_t page,
                const std::string& packet) {
  out.write("OggS", 4);
  out.put(0);  // version
  out.put(static_cast<char>(flags));
  Put32(out, static_cast<uint32_t>(granule));
  Put32(out, static_cast<uint32_t>(granule >> 32));
  Put32(out, 1);  // serial number
  Put32(out, page);
  Put32(out, 0);  // checksum
  // The packet in segments of 255 bytes; a shorter last one ends it.
  const size_t segments = packet.size() / 255 + 1;
  // The count is a single byte, so a packet may have at most 65024 bytes. One of 600 bytes takes
  // three segments: 255, 255 and 90. A multiple of 255 ends with a segment of 0.
  out.put(static_cast<char>(segments));
  for (size_t i = 0; i + 1 < segments; ++i) out.put(static_cast<char>(255));
  out.put(static_cast<char>(packet.size() % 255));
  out.write(packet.data(), static_cast<std::streamsize>(packet.size()));
}

}  // namespace

// Each picture has 64 numbers to itself, so colours stay distinct while pattern is below 64 and
// pictureNumber below 512. Picture 0, pattern 0 gives v = 6789 and the colour (40, 160, 48).
TRgb PatternColour(int pictureNumber, int pattern) {
  // An odd multiplier spreads neighbouring patterns over the 15-bit colour
  // space (one to one), so that they look apart. Five bits a channel
  // survive the cut to RGB565, and green stays at 248 or below, never the
  // key (0, 255, 0).
  uint32_t v = (static_cast<uint32_t>(pictureNumber * 64 + pattern) * 12345u + 6789u) & 0x7FFFu;
  return {static_cast<uint8_t>(8 * (v & 31)), static_cast<uint8_t>(8 * ((v >> 5) & 31)),
          static_cast<uint8_t>(8 * ((v >> 10) & 31))};
}

void WriteSolidBmp(const std::filesystem::path& file, int width, int height, TRgb colour,
                   int bitsPerPixel) {
  TSurfacePtr surface = NewSurface(width, height, bitsPerPixel);
  if (!surface) throw std::runtime_error(SDL_GetError());
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, colour.R, colour.G, colour.B));
  Save(surface.get(), file);
}

void WriteSilentWav(const std::filesystem::path& file, int channels, int rate, int bits,
                    long frames) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  const uint32_t dataSize = static_cast<uint32_t>(frames) * blockAlign;
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk's head, 36 in all, then the samples.
  Put32(out, 36 + dataSize);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(rate));
  Put32(out, static_cast<uint32_t>(rate) * blockAlign);
  Put16(out, static_cast<uint16_t>(blockAlign));
  Put16(out, static_cast<uint16_t>(bits));
  out.write("data", 4);
  Put32(out, dataSize);
  // Samples of 8 bits are unsigned with their middle at 128; wider ones are signed, so their
  // silence is 0.
  std::vector<char> silence(dataSize, bits == 8 ? char(128) : char(0));
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteOggVorbisHeaders(const std::filesystem::path& file, int channels, int rate, long frames,
                           size_t lastPacketSize) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  std::string identification("\x01vorbis", 7);
  identification.append(4, '\0');  // version
  identification += static_cast<char>(channels);
  for (int shift = 0; shift < 32; shift += 8) identification += static_cast<char>(rate >> shift);
  identification.append(12, '\0');  // bit rates
  identification += '\xb8';         // block sizes
  identification += '\x01';         // framing
  // The flags 0x02 and 0x04 mark the stream's first and last page. The page between them carries
  // half the length, so only the last page's position tells the full one.
  PutOggPage(out, 0x02, 0, 0, identification);
  PutOggPage(out, 0x00, static_cast<uint64_t>(frames / 2), 1, std::string(600, 'a'));
  PutOggPage(out, 0x04, static_cast<uint64_t>(frames), 2, std::string(lastPacketSize, 'b'));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteSolidAssets(const std::filesystem::path& root) {
  // Runs on from one list to the next; starting again at 0 would give two pictures the same
  // colours.
  int pictureNumber = 0;
  for (const catalog::ListSpec& list : catalog::Lists()) {
    const std::filesystem::path folder = root / list.directory;
    for (const catalog::PictureSpec& p : list.pictures) {
      TSurfacePtr sheet = NewSurface(p.sheetWidth, p.sheetHeight, 24);
      if (!sheet) throw std::runtime_error(SDL_GetError());
      for (int row = 0; row < p.Rows(); ++row)
        for (int column = 0; column < p.Columns(); ++column) {
          // Patterns count along the rows: with 16 columns, row 1, column 2 is pattern 18.
          TRgb c = PatternColour(pictureNumber, row * p.Columns() + column);
          SDL_Rect cell{column * p.ItemWidth(), row * p.ItemHeight(), p.ItemWidth(),
                        p.ItemHeight()};
          SDL_FillRect(sheet.get(), &cell, SDL_MapRGB(sheet->format, c.R, c.G, c.B));
        }
      Save(sheet.get(), folder / catalog::FileName(list, p.name));
      ++pictureNumber;
    }
    for (const catalog::SoundSpec& s : list.sounds)
      WriteSilentWav(folder / catalog::FileName(list, s.name), s.channels, s.rate, s.bits,
                     s.Frames());
  }
}

}  // namespace felohop
