#include "assets/audio/effects.h"

#include <stdexcept>
#include <string_view>

#include "assets/audio/effect_recipes.h"

namespace felohop::audio {

namespace {

struct Recipe {
  std::string_view name;
  void (*make)(Sound&);
  double peak;  // full scale 1.0; the tick overlaps itself, the music sits lower
};

constexpr Recipe kRecipes[] = {
    {"Explosion", recipes::Explosion, 0.85},
    {"gameover", recipes::GameOver, 0.75},
    {"clear", recipes::Clear, 0.8},
    {"count", recipes::Count, 0.3},
    {"1up", recipes::OneUp, 0.6},
    {"key", recipes::Key, 0.55},
    {"pop", recipes::Pop, 0.6},
    {"dead", recipes::Dead, 0.7},
    {"16t", recipes::Weight, 0.9},
    {"onedead", recipes::OneDead, 0.6},
};

}  // namespace

Sound MakeEffect(const catalog::SoundSpec& spec) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.name != spec.name) continue;
    Sound sound(spec.channels, spec.rate, spec.Frames());
    recipe.make(sound);
    // 1 ms in and 20 ms out: no click where the player starts or stops it.
    sound.FadeEdges(0.001, 0.02);
    double peak = Measure(sound.samples).peak;
    if (peak > 0) sound.Scale(recipe.peak / peak);
    return sound;
  }
  throw std::invalid_argument(std::string("no recipe for the effect \"") + spec.name + "\"");
}

}  // namespace felohop::audio
