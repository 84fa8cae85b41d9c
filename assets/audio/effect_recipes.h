// The recipes behind MakeEffect. Each one adds its sound into an empty Sound
// of the catalog's shape; levels are set afterwards, so only the balance
// inside a recipe matters here.
#pragma once

#include "assets/audio/sound.h"

namespace felohop::audio::recipes {

// Hits and noises (effect_hits.cpp).
void Explosion(Sound& sound);  // a balloon bursting
void Pop(Sound& sound);        // the trampoline's springy boing
void Count(Sound& sound);      // one bonus second ticked away
void OneDead(Sound& sound);    // one of two cats lost
void Weight(Sound& sound);     // the 16-ton weight on metal

// Tunes (effect_tunes.cpp).
void OneUp(Sound& sound);     // extra life
void Key(Sound& sound);       // item caught
void Dead(Sound& sound);      // last cat lost
void Clear(Sound& sound);     // stage cleared
void GameOver(Sound& sound);  // game over

}  // namespace felohop::audio::recipes
