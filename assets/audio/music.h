// Renders scores to sound with FluidSynth and a General MIDI sound font,
// offline: notes are applied at exact sample times, no audio driver runs.
#pragma once

#include <string>

#include "assets/audio/score.h"
#include "assets/audio/sound.h"
#include "assets/catalog.h"

namespace felohop::audio {

// Seconds that must follow the last note's end so that every voice and the
// reverb die away before the file ends.
constexpr double kMusicTailSeconds = 2.0;

// Peak of a finished piece: below the effects, which the game plays on top.
constexpr double kMusicPeak = 0.6;

// The raw synth output for the first `frames` frames of the score, at the
// synth's own level. Deterministic: the same score gives the same samples.
// Throws std::runtime_error when the synth or the sound font fails.
Sound RenderScore(const Score& score, int channels, int rate, long frames,
                  const std::string& soundFont);

// A finished piece for the row: checks that the score ends at least
// kMusicTailSeconds before the row's length (std::runtime_error naming both
// times otherwise), renders it whole, sets its peak to kMusicPeak and fades
// its edges.
Sound MakeMusic(const Score& score, const catalog::SoundSpec& spec, const std::string& soundFont);

}  // namespace felohop::audio
