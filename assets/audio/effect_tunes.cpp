// Melodic effects: short scores in the project's notation, played by the
// additive voice in tone.cpp.
#include <cmath>
#include <vector>

#include "assets/audio/dsp.h"
#include "assets/audio/effect_recipes.h"
#include "assets/audio/score.h"
#include "assets/audio/tone.h"

namespace felohop::audio::recipes {

namespace {

// A square-ish chip voice: odd harmonics, the upper ones dying first.
const Timbre kChip{
    {{1, 1}, {3, 0.33, 6}, {5, 0.2, 10}, {7, 0.14, 14}, {2, 0.12, 4}}, 0.002, 0.08, 0.55, 0.035};

// A glockenspiel bar: the partials of a struck metal bar, no sustain.
const Timbre kBell{
    {{1, 1}, {2.76, 0.45, 5}, {5.40, 0.25, 9}, {8.93, 0.12, 14}}, 0.001, 0.18, 0.0, 0.12};

// Brass: all harmonics, a quick scoop into the note, vibrato on long notes.
const Timbre kBrass{
    {{1, 1}, {2, 0.75}, {3, 0.55}, {4, 0.4}, {5, 0.28}, {6, 0.18}, {7, 0.12}, {8, 0.08}},
    0.025,
    0.15,
    0.75,
    0.1,
    5.5,
    14,
    0.25,
    35,
    0.04};

// A plucked bass.
const Timbre kBass{{{1, 1}, {2, 0.5, 3}, {3, 0.25, 6}}, 0.005, 0.25, 0.45, 0.06};

// A soft, breathy flute for the sad tune, and a quiet organ pad under it.
const Timbre kFlute{{{1, 1}, {2, 0.22}, {3, 0.08}}, 0.09, 0.3, 0.85, 0.25, 4.8, 12, 0.35};
const Timbre kPad{{{1, 1}, {2, 0.3}, {4, 0.1}}, 0.25, 0.6, 0.8, 0.3};

Score Tune(const char* name, const char* text) { return ParseScore(text, name); }

// Adds a quieter copy of the sound, later by `seconds`.
void Echo(Sound& sound, double seconds, double gain) {
  long delay = std::lround(seconds * sound.rate) * sound.channels;
  for (long i = long(sound.samples.size()) - 1; i >= delay; --i)
    sound.samples[size_t(i)] += float(sound.samples[size_t(i - delay)] * gain);
}

// A cymbal-like splash: bright noise that fades over `tau` seconds.
void Splash(Sound& sound, double at, double level, double tau, uint32_t seed) {
  std::vector<float> out(size_t(sound.Frames()));
  Noise noise(seed);
  Biquad bright = Biquad::HighPass(sound.rate, 4000);
  for (size_t i = size_t(at * sound.rate); i < out.size(); ++i) {
    double t = double(i) / sound.rate - at;
    double envelope = std::min(1.0, t / 0.002) * std::exp(-t / tau);
    out[i] = float(bright.Process(noise.Next()) * level * envelope);
  }
  sound.AddMono(out);
}

}  // namespace

void OneUp(Sound& sound) {
  Score score = Tune("1up", R"(
tempo 250
track lead
  v110 g5:16 c6 e6 g6 c7 e7 g7:8
)");
  AddTrack(sound, score, score.tracks[0], kChip, 1.0);
  Echo(sound, 0.075, 0.35);
}

void Key(Sound& sound) {
  Score score = Tune("key", R"(
tempo 300
track chime
  v100 b6:16 v115 e7:16 g#7:4
)");
  AddTrack(sound, score, score.tracks[0], kBell, 1.0);
  Echo(sound, 0.06, 0.25);
}

void Dead(Sound& sound) {
  // Four falling steps, the last one held and wavering.
  Score score = Tune("dead", R"(
tempo 100
track lead
  v105 g4:8 v100 f#4 v95 f4 v100 e4:2
track low channel=2
  v90 g3:8 f#3 f3 e3:2
)");
  AddTrack(sound, score, score.tracks[0], kBrass, 1.0);
  AddTrack(sound, score, score.tracks[1], kBrass, 0.45);
}

void Clear(Sound& sound) {
  Score score = Tune("clear", R"(
tempo 176
track lead
  v100 g4:8t c5 e5  v110 g5:4. e5:8 v100 f5:8t g5 a5 g5:4
  e5:8 c5 d5 b4 c5:8t d5 e5 f5:8 d5  v120 c6:2
track second channel=2
  v85 e4:8t g4 c5  e5:4. c5:8 a4:8t b4 c5 b4:4
  c5:8 g4 b4 g4 a4:8t b4 c5 d5:8 b4  e5:2
track bass channel=3
  v100 r:4  c3:4 g2 f2 g2  c3:4 e2 f2 g2  c3:2
)");
  AddTrack(sound, score, *score.FindTrack("lead"), kBrass, 0.8, -0.3);
  AddTrack(sound, score, *score.FindTrack("second"), kBrass, 0.5, 0.35);
  AddTrack(sound, score, *score.FindTrack("bass"), kBass, 0.7, 0.0);
  Splash(sound, score.SecondsAt(9), 0.18, 0.5, 0xc1ea);
}

void GameOver(Sound& sound) {
  Score score = Tune("gameover", R"(
tempo 84
track melody
  v95 e5:4 d5:8 c5 v90 b4:4 c5:8 b4 v85 a4:2.
track pad channel=2
  v70 a3+c4+e4:2 e3+g#3+b3:2 a3+c4+e4:2.
track bass channel=3
  v85 a2:2 e2:2 a2:2.
)");
  AddTrack(sound, score, *score.FindTrack("melody"), kFlute, 0.8, -0.2);
  AddTrack(sound, score, *score.FindTrack("pad"), kPad, 0.22, 0.3);
  AddTrack(sound, score, *score.FindTrack("bass"), kBass, 0.5, 0.0);
}

}  // namespace felohop::audio::recipes
