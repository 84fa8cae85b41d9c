/*
 * Both writers first copy the picture into an SDL surface and let SDL produce the file, in memory
 * or on disk; the loader goes the other way and converts what SDL read to 24-bit red, green, blue.
 * RgbImage rows are packed tightly while SDL may pad its rows, so pixels are copied row by row in
 * both directions.
 */
#include "assets/art/src/bmp_io.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace felohop::art {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr ToSurface(const RgbImage& image) {
  // SDL_PIXELFORMAT_RGB24 keeps the bytes in red, green, blue order.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 24, SDL_PIXELFORMAT_RGB24));
  if (!surface) throw std::runtime_error(std::string("SDL surface: ") + SDL_GetError());
  // A picture 5 pixels wide has 15 bytes to a row, but the surface's pitch may be 16, so one copy
  // of the whole block would slant the picture.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                image.At(0, y), static_cast<size_t>(image.width) * 3);
  return surface;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const RgbImage& image) {
  SurfacePtr surface = ToSurface(image);
  // Header plus rows padded to four bytes; the slack covers any larger header.
  const size_t rowBytes = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
  // The memory stream cannot grow its buffer, so the room must be there beforehand: width 5 gives
  // 15 bytes, rounded up to 16 for each row.
  std::vector<uint8_t> buffer(1024 + rowBytes * image.height);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (!rw) throw std::runtime_error(std::string("SDL memory file: ") + SDL_GetError());
  if (SDL_SaveBMP_RW(surface.get(), rw, 0) != 0) {
    SDL_RWclose(rw);
    throw std::runtime_error(std::string("SDL_SaveBMP: ") + SDL_GetError());
  }
  // The position after saving is the file's length; it must be read before the stream closes, and
  // the resize then cuts off the unused slack.
  const Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  buffer.resize(static_cast<size_t>(size));
  return buffer;
}

void SaveBmp(const RgbImage& image, const std::string& path) {
  SurfacePtr surface = ToSurface(image);
  if (SDL_SaveBMP(surface.get(), path.c_str()) != 0)
    throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

std::optional<LoadedBmp> LoadBmp(const std::string& path) {
  SurfacePtr loaded(SDL_LoadBMP(path.c_str()));
  if (!loaded) return std::nullopt;
  LoadedBmp result;
  // Taken before the conversion, after which the depth would be 24 for any file.
  result.bitsPerPixel = loaded->format->BitsPerPixel;
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return std::nullopt;
  result.image.width = rgb->w;
  result.image.height = rgb->h;
  result.image.rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&result.image.rgb[static_cast<size_t>(y) * rgb->w * 3],
                static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                static_cast<size_t>(rgb->w) * 3);
  return result;
}

}  // namespace felohop::art
