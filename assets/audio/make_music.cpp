// felohop_make_music ASSET_ROOT NAME SCORE_FILE SOUND_FONT
// Renders one score to the music file NAME of the catalog's music list.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "assets/audio/music.h"
#include "assets/audio/score.h"
#include "assets/audio/sound_file.h"
#include "assets/catalog.h"

// Finds the catalog row for the requested name, parses the score, renders it to the row's format
// and writes the result into the music list's folder. The folder is created only after parsing and
// rendering have succeeded, so a faulty score leaves nothing behind. Errors give exit code 1, a
// wrong argument count 2.
int main(int argc, char** argv) {
  namespace catalog = felohop::catalog;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s ASSET_ROOT NAME SCORE_FILE SOUND_FONT\n", argv[0]);
    return 2;
  }
  try {
    const catalog::ListSpec* list = catalog::FindList("BgMusic");
    if (!list) throw std::runtime_error("the catalog has no music list");
    // Stays null when no row matches, which the check after the loop reports; with duplicate names
    // the last row wins.
    const catalog::SoundSpec* spec = nullptr;
    for (const catalog::SoundSpec& row : list->sounds)
      if (std::string_view(row.name) == argv[2]) spec = &row;
    if (!spec) throw std::runtime_error(std::string("no music named \"") + argv[2] + "\"");
    felohop::audio::Score score = felohop::audio::LoadScore(argv[3]);
    felohop::audio::Sound sound = felohop::audio::MakeMusic(score, *spec, argv[4]);
    std::filesystem::path folder = std::filesystem::path(argv[1]) / list->directory;
    std::filesystem::create_directories(folder);
    felohop::audio::WriteSoundFile(folder / catalog::FileName(*list, spec->name), *spec, sound);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "felohop_make_music: %s\n", error.what());
    return 1;
  }
  return 0;
}
