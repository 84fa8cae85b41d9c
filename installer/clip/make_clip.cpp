// Build-time generator of the copy dialog's clip.
//
//   make_clip CLIP.avi SOURCE.cpp [STRIP.png]
//
// Writes the AVI, a C++ source that holds its bytes (for felohop_resavi), and
// optionally a PNG with every frame, decoded back from the AVI, one above the
// other, for looking at.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "installer/clip/avi.h"
#include "installer/clip/clip_art.h"

namespace {

using felohop::installer::clip::Clip;

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteSource(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::trunc);
  out << "// Made by make_clip at build time: the copy dialog's clip as AVI bytes.\n"
         "#include \"installer/clip/resavi.h\"\n\n"
         "namespace felohop::installer::clip {\n"
         "namespace {\n"
         "constexpr std::uint8_t kResavi[] = {\n";
  char hex[8];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
    out << (i % 16 == 0 ? "    " : " ") << hex << (i % 16 == 15 ? "\n" : "");
  }
  out << "\n};\n"
         "}  // namespace\n\n"
         "std::span<const std::uint8_t> ResaviClip() { return kResavi; }\n\n"
         "}  // namespace felohop::installer::clip\n";
  return static_cast<bool>(out);
}

// Every frame below the last, with a 2-pixel gap in the background colour of
// the dialog, so that the keyed-out colour stands out from the page.
bool WriteStrip(const std::string& path, const Clip& clip) {
  constexpr int kGap = 2;
  const int height = static_cast<int>(clip.frames.size()) * (clip.height + kGap);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, clip.width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    const int frame = y / (clip.height + kGap);
    const int fy = y % (clip.height + kGap);
    for (int x = 0; x < clip.width; ++x) {
      std::uint32_t pixel = 0xFF00FF;
      if (fy < clip.height) {
        const auto& c =
            clip.palette[clip.frames[frame][static_cast<std::size_t>(fy) * clip.width + x]];
        pixel = static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b;
      }
      row[x] = pixel;
    }
  }
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: make_clip CLIP.avi SOURCE.cpp [STRIP.png]\n";
    return 2;
  }
  const std::vector<std::uint8_t> avi =
      felohop::installer::clip::WriteRle8Avi(felohop::installer::clip::DrawCopyClip());
  if (!WriteFile(argv[1], avi) || !WriteSource(argv[2], avi)) {
    std::cerr << "make_clip: cannot write " << argv[1] << " or " << argv[2] << "\n";
    return 1;
  }
  if (argc == 4) {
    const auto decoded = felohop::installer::clip::ReadRle8Avi(avi);
    if (!decoded || !WriteStrip(argv[3], *decoded)) {
      std::cerr << "make_clip: cannot read back the clip or write " << argv[3] << "\n";
      return 1;
    }
  }
  return 0;
}
