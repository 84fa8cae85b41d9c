// An additive voice that plays the notes of a score track into a sound: the
// melodic effects (jingles, fanfare, chimes) are made with it.
#pragma once

#include <vector>

#include "assets/audio/score.h"
#include "assets/audio/sound.h"

namespace felohop::audio {

struct Partial {
  double ratio;      // frequency as a multiple of the note's
  double gain;       // relative level
  double decay = 0;  // extra fading of this partial, per second (bright attacks)
};

struct Timbre {
  std::vector<Partial> partials;
  double attack = 0.01;   // seconds from silence to full level
  double decay = 0.2;     // time constant in seconds from full level to sustain
  double sustain = 0.7;   // level held while the note is down
  double release = 0.08;  // time constant in seconds after the note ends
  double vibratoHz = 0;
  double vibratoCents = 0;
  double vibratoDelay = 0;  // seconds before the vibrato fades in
  double scoopCents = 0;    // the note starts this far below and slides up
  double scoopTime = 0.03;  // seconds
};

// One note: `seconds` held, then its release tail, at `level` (0 to 1).
// Partials above 0.45 of the rate are left out so nothing aliases.
std::vector<float> RenderTone(int rate, double seconds, double hz, double level,
                              const Timbre& timbre);

// Adds every note of the track at its time in the score; velocity 127 plays
// at `gain`.
void AddTrack(Sound& sound, const Score& score, const Track& track, const Timbre& timbre,
              double gain, double pan = 0);

}  // namespace felohop::audio
