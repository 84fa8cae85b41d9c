// felohop_make_effects ASSET_ROOT
// Writes every sound effect of the catalog's effect list below ASSET_ROOT.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "assets/audio/effects.h"
#include "assets/audio/sound_file.h"
#include "assets/catalog.h"

// Looks up one list in the catalog, creates its folder below the root given on the command line,
// then synthesises and writes one sound for each row of that list. An exception ends the run at
// that row with exit code 1, and files already written are not removed here; a wrong argument
// count gives 2.
int main(int argc, char** argv) {
  namespace catalog = felohop::catalog;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSET_ROOT\n", argv[0]);
    return 2;
  }
  try {
    const catalog::ListSpec* list = catalog::FindList("MainForm.DXWaveList");
    if (!list) throw std::runtime_error("the catalog has no effect list");
    std::filesystem::path folder = std::filesystem::path(argv[1]) / list->directory;
    std::filesystem::create_directories(folder);
    for (const catalog::SoundSpec& spec : list->sounds) {
      felohop::audio::Sound sound = felohop::audio::MakeEffect(spec);
      felohop::audio::WriteSoundFile(folder / catalog::FileName(*list, spec.name), spec, sound);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "felohop_make_effects: %s\n", error.what());
    return 1;
  }
  return 0;
}
