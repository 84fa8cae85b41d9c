/*
 * Fills the picture and sound lists in catalog order and describes them as text. LoadList finds
 * its spec by the list's own name, builds each path under the root and adds an item once its
 * checks pass. The first mismatch throws TAssetError and leaves the earlier items in the list.
 * Pictures are converted here and handed over as pixel rows, while a sound item gets its file's
 * path and frame count after the header is checked, and no samples.
 */
#include "platform/sdl/asset_loader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "assets/catalog.h"
#include "platform/sdl/ogg_header.h"
#include "platform/sdl/path_text.h"
#include "platform/sdl/wav_header.h"

namespace felohop {
namespace {

// Lets TSurfacePtr free the surface on every way out, including the throws from Fail.
struct TSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using TSurfacePtr = std::unique_ptr<SDL_Surface, TSurfaceDeleter>;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw TAssetError(Utf8Path(file) + ": " + what);
}

std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Checks the sheet as it was loaded and converts it only afterwards, so the messages give the
// file's own size and depth.
std::unique_ptr<TPictureItem> LoadPicture(const std::filesystem::path& file,
                                          const catalog::PictureSpec& spec) {
  TSurfacePtr loaded(SDL_LoadBMP(Utf8Path(file).c_str()));
  if (!loaded) Fail(file, std::string("cannot load the picture: ") + SDL_GetError());
  if (loaded->w != spec.sheetWidth || loaded->h != spec.sheetHeight)
    Fail(file, "the sheet is " + Size(loaded->w, loaded->h) + ", expected " +
                   Size(spec.sheetWidth, spec.sheetHeight));
  // Must come before the conversion, after which every picture would have 24 bits per pixel.
  if (loaded->format->BitsPerPixel != 24)
    Fail(file, "the picture has " + std::to_string(loaded->format->BitsPerPixel) +
                   " bits per pixel, expected 24");
  // Fixes the byte order as red, green, blue, whatever order the loaded surface used.
  TSurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) Fail(file, std::string("cannot convert the picture: ") + SDL_GetError());
  loaded.reset();

  // The sheet is taken straight from the converted picture's rows.
  if (SDL_MUSTLOCK(rgb.get())) SDL_LockSurface(rgb.get());
  // The pitch goes along because SDL may pad rows: 10 pixels take 30 bytes, but the next row can
  // start at 32. The pixel pointer is valid only until rgb is freed on return, and the item is
  // built while the surface is locked.
  auto item = std::make_unique<TPictureItem>(
      spec.name, spec.sheetWidth, spec.sheetHeight, spec.patternWidth, spec.patternHeight,
      spec.transparent, static_cast<const uint8_t*>(rgb->pixels), static_cast<size_t>(rgb->pitch));
  if (SDL_MUSTLOCK(rgb.get())) SDL_UnlockSurface(rgb.get());
  return item;
}

// Declared ahead because LoadSound, defined before it, ends by calling it.
std::unique_ptr<TWaveItem> SoundInFile(const std::filesystem::path& file,
                                       const catalog::SoundSpec& spec, long frames);

// Takes the format from the WAV header, compares it with the catalog and leaves the length to
// SoundInFile.
std::unique_ptr<TWaveItem> LoadSound(const std::filesystem::path& file,
                                     const catalog::SoundSpec& spec) {
  std::string error;
  const std::optional<TWavHeader> header = ReadWavHeader(Utf8Path(file), error);
  if (!header) Fail(file, "cannot load the sound: " + error);
  const int bits = header->Bits;
  // Tested before the catalog's values, so that an unsupported encoding gets its own message
  // rather than a list of numbers that may all match.
  if (!header->Pcm || (bits != 8 && bits != 16))
    Fail(file, "the sound is not 8-bit unsigned or 16-bit signed little-endian PCM");
  if (header->Channels != spec.channels || header->Rate != spec.rate || bits != spec.bits)
    Fail(file, "the sound is " + std::to_string(header->Channels) + " channels, " +
                   std::to_string(header->Rate) + " Hz, " + std::to_string(bits) +
                   " bits; expected " + std::to_string(spec.channels) + " channels, " +
                   std::to_string(spec.rate) + " Hz, " + std::to_string(spec.bits) + " bits");

  return SoundInFile(file, spec, header->Frames);
}

// An item left in its file, which holds `frames` sample frames in the
// catalog's channels and rate.
std::unique_ptr<TWaveItem> SoundInFile(const std::filesystem::path& file,
                                       const catalog::SoundSpec& spec, long frames) {
  auto wave = std::make_unique<TWaveItem>();
  // The format fields come from the catalog, not the file; both callers have already compared
  // channels and rate, and LoadSound the bits too.
  wave->Name = spec.name;
  wave->Channels = spec.channels;
  wave->Rate = spec.rate;
  wave->Bits = spec.bits;
  wave->File = Utf8Path(file);
  wave->FileFrames = frames;
  // The length may differ from the catalog's by rounding, never by more than 10 ms.
  long tolerance = spec.rate / 100;
  // The tolerance is a whole number of frames: a rate of 22050 gives 220, so a difference of 220
  // passes and 221 fails, in either direction.
  if (std::labs(wave->Frames() - spec.Frames()) > tolerance) {
    char text[128];
    // Three decimals for the file's length, because a mismatch just over 10 ms could be hard to
    // see with two.
    std::snprintf(text, sizeof text, "the sound lasts %.3f s, expected %.2f s", wave->Seconds(),
                  spec.seconds);
    Fail(file, text);
  }
  return wave;
}

// A sound kept as Ogg Vorbis (the browser build's music). Its samples were
// the catalog's size before encoding; the item says so.
std::unique_ptr<TWaveItem> LoadVorbisSound(const std::filesystem::path& file,
                                           const catalog::SoundSpec& spec) {
  std::string error;
  const std::optional<TOggVorbisHeader> header = ReadOggVorbisHeader(Utf8Path(file), error);
  if (!header) Fail(file, "cannot load the sound: " + error);
  // Bits are not compared here, since Vorbis data has no sample size of its own.
  if (header->Channels != spec.channels || header->Rate != spec.rate)
    Fail(file, "the sound is " + std::to_string(header->Channels) + " channels, " +
                   std::to_string(header->Rate) + " Hz; expected " + std::to_string(spec.channels) +
                   " channels, " + std::to_string(spec.rate) + " Hz");
  return SoundInFile(file, spec, header->Frames);
}

const catalog::ListSpec& SpecOf(std::string_view name, catalog::ListKind kind) {
  const catalog::ListSpec* spec = catalog::FindList(name);
  // The kind is checked as well as the name, so a picture list cannot be filled from a sound spec
  // that shares its name, or the reverse.
  if (!spec || spec->kind != kind)
    throw TAssetError("the catalog has no " +
                      std::string(kind == catalog::ListKind::Pictures ? "picture" : "sound") +
                      " list named " + std::string(name));
  return *spec;
}

}  // namespace

// Does not empty the list first, so a second call on the same list would add the items again.
void LoadList(const std::filesystem::path& root, TDXImageList& list) {
  const catalog::ListSpec& spec = SpecOf(list.Name(), catalog::ListKind::Pictures);
  const std::filesystem::path folder = root / spec.directory;
  for (const catalog::PictureSpec& item : spec.pictures)
    list.Add(LoadPicture(folder / catalog::FileName(spec, item.name), item));
}

void LoadList(const std::filesystem::path& root, TDXWaveList& list) {
  const catalog::ListSpec& spec = SpecOf(list.Name(), catalog::ListKind::Sounds);
  const std::filesystem::path folder = root / spec.directory;
  for (const catalog::SoundSpec& item : spec.sounds) {
    const std::filesystem::path wav = folder / catalog::FileName(spec, item.name);
    // A folder may hold a sound as Ogg Vorbis instead (the browser build's music).
    std::filesystem::path vorbis = wav;
    vorbis.replace_extension(".ogg");
    std::error_code ec;
    // The WAV file wins when both exist. When neither does, LoadSound is still called, so the
    // error names the WAV path. With ec passed, a path that cannot be examined counts as missing
    // instead of throwing a filesystem error.
    if (!std::filesystem::exists(wav, ec) && std::filesystem::exists(vorbis, ec))
      list.Add(LoadVorbisSound(vorbis, item));
    else
      list.Add(LoadSound(wav, item));
  }
}

std::string DescribeList(const TDXImageList& list) {
  std::string out;
  char line[256];
  for (int i = 0; i < list.Count(); ++i) {
    const TPictureItem& p = list[i];
    // The first size is the whole sheet and the second a single pattern. The buffer takes up to
    // 255 characters, line break included.
    std::snprintf(line, sizeof line, "%s %d %s picture %dx%d %dx%d %d %s\n", list.Name().c_str(), i,
                  p.Name().c_str(), p.SheetWidth(), p.SheetHeight(), p.Width(), p.Height(),
                  p.PatternTotal(), p.Transparent() ? "transparent" : "opaque");
    out += line;
  }
  return out;
}

std::string DescribeList(const TDXWaveList& list) {
  std::string out;
  char line[256];
  for (int i = 0; i < list.Count(); ++i) {
    const TWaveItem& w = list[i];
    // The length is rounded to two decimals: 1.504 s prints as 1.50, so a small difference that
    // the loader accepts may not show.
    std::snprintf(line, sizeof line, "%s %d %s sound %d %d %d %.2f\n", list.Name().c_str(), i,
                  w.Name.c_str(), w.Channels, w.Rate, w.Bits, w.Seconds());
    out += line;
  }
  return out;
}

}  // namespace felohop
