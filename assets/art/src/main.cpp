// felohop_artgen: draws the pictures of the asset catalog.
//
//   felohop_artgen --font FILE --out DIR (--list NAME | --picture NAME)... [--stamp FILE]
//
// Writes DIR/<list directory>/<picture>.bmp for every picture of each named
// list (or each named picture), then touches the stamp file if one is given.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/src/bmp_io.h"
#include "assets/art/src/lettering.h"
#include "assets/art/src/painters.h"
#include "assets/art/src/sheet.h"
#include "assets/catalog.h"

namespace {

using felohop::catalog::ListKind;
using felohop::catalog::ListSpec;
using felohop::catalog::PictureSpec;

struct Options {
  std::string font;
  std::string out;
  std::string stamp;
  std::vector<std::string> lists;
  std::vector<std::string> pictures;
};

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
    } else {
      return false;
    }
  }
  return !options.font.empty() && !options.out.empty();
}

void Write(const ListSpec& list, const PictureSpec& picture, const felohop::art::PaintKit& kit,
           const std::filesystem::path& outDir) {
  const felohop::art::Painter* painter = felohop::art::FindPainter(picture.name);
  if (!painter) throw std::runtime_error(std::string("no painter for ") + picture.name);
  const std::filesystem::path dir = outDir / list.directory;
  std::filesystem::create_directories(dir);
  felohop::art::SaveBmp(felohop::art::RenderSheet(picture, *painter, kit),
                        (dir / felohop::catalog::FileName(list, picture.name)).string());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s --font FILE --out DIR (--list NAME | --picture NAME)... "
                 "[--stamp FILE]\n",
                 argv[0]);
    return 2;
  }
  try {
    felohop::art::Lettering font(options.font);
    const felohop::art::PaintKit kit{font};
    for (const std::string& name : options.lists) {
      const ListSpec* list = felohop::catalog::FindList(name);
      if (!list || list->kind != ListKind::Pictures)
        throw std::runtime_error("no picture list named " + name);
      for (const PictureSpec& picture : list->pictures) Write(*list, picture, kit, options.out);
    }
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
