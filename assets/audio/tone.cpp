/*
 * Synthesizes notes as sums of sine partials and mixes them into a sound. AddTrack converts each
 * note from beats to seconds, renders it alone with RenderTone and adds it at its start frame, so
 * the release tail of one note rings on under the next. Within a note, envelope, pitch bend and
 * partials are worked out sample by sample.
 */
#include "assets/audio/tone.h"

#include <algorithm>
#include <cmath>

#include "assets/audio/dsp.h"

namespace felohop::audio {

std::vector<float> RenderTone(int rate, double seconds, double hz, double level,
                              const Timbre& timbre) {
  // The tail ends when the release has fallen by 60 dB.
  double tail = timbre.release * std::log(1000.0);
  // The default release of 0.08 s gives a tail of 0.08 * 6.9 = 0.55 s after the held part.
  long held = long(seconds * rate);
  long total = long((seconds + tail) * rate);
  std::vector<float> out(size_t(std::max(total, 0L)));
  double sum = 0;
  for (const Partial& partial : timbre.partials) sum += partial.gain;
  // Without any gain the note is silence of full length; going on would divide by zero.
  if (sum <= 0) return out;

  std::vector<double> phases(timbre.partials.size(), 0.0);
  double releaseFrom = 0;  // envelope level when the note ends
  for (long i = 0; i < total; ++i) {
    double t = double(i) / rate;
    double envelope;
    // Time stops at the note's end, so the attack or decay goes no further during the release.
    double down = std::min(t, seconds);
    if (down < timbre.attack)
      envelope = down / timbre.attack;
    else
      envelope =
          timbre.sustain + (1 - timbre.sustain) * std::exp(-(down - timbre.attack) / timbre.decay);
    // Must come before the release line, which uses it from this same sample on. A note of 5 ms
    // with a 10 ms attack is released from about half level, so it does not jump to full.
    if (i == held) releaseFrom = envelope;
    if (i >= held) envelope = releaseFrom * std::exp(-(t - seconds) / timbre.release);

    double cents = 0;
    if (timbre.vibratoCents > 0 && t > timbre.vibratoDelay) {
      double depth = std::min(1.0, (t - timbre.vibratoDelay) / 0.2) * timbre.vibratoCents;
      cents += depth * std::sin(2 * M_PI * timbre.vibratoHz * t);
    }
    if (timbre.scoopCents > 0 && t < timbre.scoopTime)
      cents -= timbre.scoopCents * (1 - t / timbre.scoopTime);
    double base = hz * std::pow(2.0, cents / 1200);

    double value = 0;
    for (size_t p = 0; p < timbre.partials.size(); ++p) {
      const Partial& partial = timbre.partials[p];
      double frequency = base * partial.ratio;
      if (frequency > 0.45 * rate) continue;
      // The phase is summed step by step instead of computed from t, so vibrato and scoop bend the
      // wave without jumps.
      phases[p] += 2 * M_PI * frequency / rate;
      if (phases[p] > 2 * M_PI) phases[p] -= 2 * M_PI;
      value += partial.gain * std::exp(-partial.decay * t) * std::sin(phases[p]);
    }
    // Dividing by the summed gains keeps the level independent of how many partials a timbre has.
    out[size_t(i)] = float(value / sum * envelope * level);
  }
  return out;
}

void AddTrack(Sound& sound, const Score& score, const Track& track, const Timbre& timbre,
              double gain, double pan) {
  for (const NoteEvent& note : track.notes) {
    // Both ends pass through SecondsAt, so swing changes a note's length as well as its start.
    double start = score.SecondsAt(note.startBeat);
    double end = score.SecondsAt(note.startBeat + note.lengthBeats);
    std::vector<float> tone = RenderTone(sound.rate, end - start, KeyToHz(note.key),
                                         gain * note.velocity / 127.0, timbre);
    sound.AddMono(tone, pan, std::lround(start * sound.rate));
  }
}

}  // namespace felohop::audio
