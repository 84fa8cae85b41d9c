// felohop_artgen: draws the pictures of the asset catalog.
//
//   felohop_artgen --font FILE --out DIR (--list NAME | --picture NAME)... [--stamp FILE]
//   felohop_artgen --icon SIZE:FILE.png ...
//
// Writes DIR/<list directory>/<picture>.bmp for every picture of each named
// list (or each named picture), and each program icon of SIZE x SIZE pixels
// as a PNG with transparency, then touches the stamp file if one is given.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/art/src/bmp_io.h"
#include "assets/art/src/figures.h"
#include "assets/art/src/lettering.h"
#include "assets/art/src/painters.h"
#include "assets/art/src/sheet.h"
#include "assets/catalog.h"

namespace {

using felohop::catalog::ListKind;
using felohop::catalog::ListSpec;
using felohop::catalog::PictureSpec;

// An empty font, out or stamp counts as not given. These three keep the last value when repeated,
// while the vectors collect every one in order.
struct Options {
  std::string font;
  std::string out;
  std::string stamp;
  std::vector<std::string> lists;
  std::vector<std::string> pictures;
  std::vector<std::pair<int, std::string>> icons;  // size in pixels, file
};

// Splits at the first colon, so the file name may hold more of them: "64:a:b.png" is size 64 and
// file "a:b.png". On false, icon may already hold a size.
bool ParseIcon(const std::string& text, std::pair<int, std::string>& icon) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  try {
    size_t end = 0;
    icon.first = std::stoi(text.substr(0, colon), &end);
    // stoi stops quietly at the first character it cannot use, so "64x:a.png" ends at 2 while the
    // colon is at 3 and is refused. Text without a number, or one too large for int, throws and is
    // refused below.
    if (end != colon || icon.first < 16 || icon.first > 1024) return false;
  } catch (const std::exception&) {
    return false;
  }
  icon.second = text.substr(colon + 1);
  return true;
}

// Every option takes a value, so arguments are read in pairs and a lone last one fails. The value
// is taken as it stands, even when it looks like an option.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--font") {
      options.font = value;
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--stamp") {
      options.stamp = value;
    } else if (arg == "--list") {
      options.lists.push_back(value);
    } else if (arg == "--picture") {
      options.pictures.push_back(value);
    } else if (arg == "--icon") {
      // The entry is added before it is parsed; a bad one stays in the list, but the caller gives
      // up on false.
      if (!ParseIcon(value, options.icons.emplace_back())) return false;
    } else {
      return false;
    }
  }
  // Lists and pictures need both font and output directory, with icons as an optional extra.
  // Without them at least one icon is required, so a stamp alone is refused.
  const bool drawsPictures = !options.lists.empty() || !options.pictures.empty();
  return drawsPictures ? !options.font.empty() && !options.out.empty() : !options.icons.empty();
}

void WriteIcon(int size, const std::string& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  felohop::art::PaintCatIcon(cr, size);
  cairo_destroy(cr);
  const std::filesystem::path parent = std::filesystem::path(file).parent_path();
  // A bare name such as "icon.png" has no parent, so there is no directory to make.
  if (!parent.empty()) std::filesystem::create_directories(parent);
  // Cairo reports a failed surface creation through the surface's status, not a null pointer, and
  // the write returns that status, so this one check covers both.
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file + ": " + cairo_status_to_string(status));
}

// The picture's name selects the painter, and the list gives the directory and file name. A
// catalog picture without a painter ends the run.
void Write(const ListSpec& list, const PictureSpec& picture, const felohop::art::PaintKit& kit,
           const std::filesystem::path& outDir) {
  const felohop::art::Painter* painter = felohop::art::FindPainter(picture.name);
  if (!painter) throw std::runtime_error(std::string("no painter for ") + picture.name);
  const std::filesystem::path dir = outDir / list.directory;
  std::filesystem::create_directories(dir);
  felohop::art::SaveBmp(felohop::art::RenderSheet(picture, *painter, kit),
                        (dir / felohop::catalog::FileName(list, picture.name)).string());
}

// The font is loaded once for all pictures. Lettering cannot be copied, so the kit refers to this
// object, which has to outlive it. An unknown name throws when its turn comes, and pictures
// written before it stay on disk.
void WritePictures(const Options& options) {
  felohop::art::Lettering font(options.font);
  const felohop::art::PaintKit kit{font};
  for (const std::string& name : options.lists) {
    const ListSpec* list = felohop::catalog::FindList(name);
    if (!list || list->kind != ListKind::Pictures)
      throw std::runtime_error("no picture list named " + name);
    for (const PictureSpec& picture : list->pictures) Write(*list, picture, kit, options.out);
  }
  // The search goes on after a match, so a name found in several lists is written once for each.
  for (const std::string& name : options.pictures) {
    bool found = false;
    for (const ListSpec& list : felohop::catalog::Lists())
      for (const PictureSpec& picture : list.pictures)
        if (name == picture.name) {
          Write(list, picture, kit, options.out);
          found = true;
        }
    if (!found) throw std::runtime_error("no picture named " + name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s --font FILE --out DIR (--list NAME | --picture NAME)... "
                 "[--stamp FILE]\n"
                 "       %s --icon SIZE:FILE.png ...\n",
                 argv[0], argv[0]);
    return 2;
  }
  try {
    // Icons come first and need no font, so a run with icons alone never loads one.
    for (const auto& [size, file] : options.icons) WriteIcon(size, file);
    if (!options.lists.empty() || !options.pictures.empty()) WritePictures(options);
    // Reached only when nothing above threw, so a build that compares file times does not take a
    // failed run for a finished one.
    if (!options.stamp.empty()) {
      std::filesystem::create_directories(std::filesystem::path(options.stamp).parent_path());
      std::ofstream(options.stamp, std::ios::trunc) << "drawn\n";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "felohop_artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
