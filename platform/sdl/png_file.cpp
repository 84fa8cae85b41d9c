/*
 * Wraps the surface's pixels in an SDL surface without copying them, converts that to 24-bit RGB
 * and has SDL_image write the result as a PNG.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "platform/sdl/path_text.h"

namespace felohop {

void SaveSurfacePng(const TSurface& surface, const std::filesystem::path& file) {
  auto fail = [&](const char* what) {
    throw std::runtime_error("Cannot save \"" + Utf8Path(file) + "\": " + what + ": " +
                             SDL_GetError());
  };
  // SDL only reads the pixels through this surface, never writes them.
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint16_t*>(surface.Row(0)), surface.Width(), surface.Height(), 16,
      surface.Width() * static_cast<int>(sizeof(uint16_t)), SDL_PIXELFORMAT_RGB565);
  if (!view) fail("no surface");
  // Frees SDL's wrapper on every way out, a throw included. The pixels still belong to the
  // TSurface, so it has to stay alive and unmoved until the conversion is done.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> viewOwner(view, &SDL_FreeSurface);
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
      SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGB24, 0), &SDL_FreeSurface);
  if (!rgb) fail("conversion");
  if (IMG_SavePNG(rgb.get(), Utf8Path(file).c_str()) != 0) fail("writing");
}

}  // namespace felohop
