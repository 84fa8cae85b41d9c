// The game's sound effects, synthesised from oscillators, envelopes and
// seeded noise: the same bytes on every run.
#pragma once

#include "assets/audio/sound.h"
#include "assets/catalog.h"

namespace felohop::audio {

// Makes the effect named by the row, with the row's channels, rate and exact
// frame count, its peak set to the effect's level and short fades at both
// ends. Throws std::invalid_argument for a name that has no recipe.
Sound MakeEffect(const catalog::SoundSpec& spec);

}  // namespace felohop::audio
