// Reading and writing the game's BMP files through SDL, the same library the
// game loads them with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/art/src/keying.h"

namespace felohop::art {

// An uncompressed 24-bit BMP file of the image, byte for byte as
// SDL_SaveBMP writes it. Throws std::runtime_error on an SDL failure.
std::vector<uint8_t> EncodeBmp(const RgbImage& image);

// Writes the same bytes as EncodeBmp to `path` with SDL_SaveBMP. Throws
// std::runtime_error on failure.
void SaveBmp(const RgbImage& image, const std::string& path);

struct LoadedBmp {
  int bitsPerPixel = 0;  // of the file's own pixel format
  RgbImage image;
};

// Reads a BMP file with SDL_LoadBMP; nullopt when SDL cannot.
std::optional<LoadedBmp> LoadBmp(const std::string& path);

}  // namespace felohop::art
