// Percussive effects: each is a sum of a few decaying oscillators and
// filtered noise bursts, written sample by sample.
#include <cmath>
#include <vector>

#include "assets/audio/dsp.h"
#include "assets/audio/effect_recipes.h"

namespace felohop::audio::recipes {

namespace {

// A sine whose frequency follows `hz(t)`; the phase is summed so that pitch
// sweeps stay smooth.
template <typename Frequency, typename Level>
std::vector<float> Sweep(const Sound& sound, Frequency hz, Level level, double harmonic2 = 0,
                         double harmonic3 = 0) {
  std::vector<float> out(size_t(sound.Frames()));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / sound.rate;
    phase += 2 * M_PI * hz(t) / sound.rate;
    double value =
        std::sin(phase) + harmonic2 * std::sin(2 * phase) + harmonic3 * std::sin(3 * phase);
    out[i] = float(value * level(t));
  }
  return out;
}

double Decay(double t, double attack, double tau) {
  return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}

}  // namespace

void Explosion(Sound& sound) {
  std::vector<float> out(size_t(sound.Frames()));
  Noise noise(0x5eed1);
  Biquad crack = Biquad::LowPass(sound.rate, 5000);
  Biquad air = Biquad::BandPass(sound.rate, 2600, 0.6);
  Biquad airLow = Biquad::HighPass(sound.rate, 900);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / sound.rate;
    float n = noise.Next();
    // The rubber tears: a loud, bright crack of a few milliseconds.
    double bang = crack.Process(n) * Decay(t, 0.0005, 0.010);
    // Then the air rushing out: a soft hiss that fades over a second.
    double swell = std::min(1.0, t / 0.02);
    double hiss = airLow.Process(air.Process(n)) * 0.5 * swell * std::exp(-t / 0.13);
    out[i] = float(bang + hiss);
  }
  sound.AddMono(out);
  // A dull thump under the crack gives the burst its weight.
  sound.AddMono(Sweep(
      sound, [](double t) { return 45 + 120 * std::exp(-t / 0.025); },
      [](double t) { return 0.6 * Decay(t, 0.001, 0.05); }));
}

void Pop(Sound& sound) {
  // A spring: the pitch jumps up and settles while a fast wobble dies away.
  auto hz = [](double t) {
    double glide = 170 + 230 * (1 - std::exp(-t / 0.04));
    double wobble = 1 + 0.16 * std::exp(-t / 0.22) * std::sin(2 * M_PI * 15 * t);
    return glide * wobble;
  };
  auto level = [](double t) { return Decay(t, 0.003, 0.16); };
  sound.AddMono(Sweep(sound, hz, level, 0.35, 0.12));
  // The cloth's soft thud as the cat lands.
  sound.AddMono(Sweep(
      sound, [](double t) { return 80 + 60 * std::exp(-t / 0.02); },
      [](double t) { return 0.5 * Decay(t, 0.002, 0.03); }));
}

void Count(Sound& sound) {
  // A tiny wooden tick, over after about 40 ms so that copies started every
  // frame stay apart.
  sound.AddMono(Sweep(
      sound, [](double) { return 2350.0; }, [](double t) { return Decay(t, 0.0005, 0.009); },
      0.25));
  std::vector<float> click(size_t(sound.Frames()));
  Noise noise(0xc0a7);
  Biquad bright = Biquad::HighPass(sound.rate, 3500);
  for (size_t i = 0; i < click.size(); ++i) {
    double t = double(i) / sound.rate;
    click[i] = float(bright.Process(noise.Next()) * 0.5 * Decay(t, 0.0003, 0.003));
  }
  sound.AddMono(click);
}

void OneDead(Sound& sound) {
  // A short low blip that falls away: a loss, but not the last one.
  sound.AddMono(Sweep(
      sound, [](double t) { return 120 + 210 * std::exp(-t / 0.09); },
      [](double t) { return Decay(t, 0.004, 0.07); }, 0.3, 0.15));
}

void Weight(Sound& sound) {
  // Modes of a thick steel plate: inharmonic, the low ones ringing longest.
  struct Mode {
    double ratio, gain, tau;
  };
  constexpr Mode kModes[] = {
      {1.00, 1.00, 0.55}, {1.59, 0.80, 0.45}, {2.14, 0.65, 0.35},
      {2.30, 0.55, 0.32}, {2.65, 0.45, 0.26}, {2.92, 0.40, 0.22},
      {3.50, 0.30, 0.16}, {4.15, 0.25, 0.12}, {5.43, 0.18, 0.08},
  };
  constexpr double kBase = 196;
  // The weight drops, clangs, and rattles once more a moment later.
  constexpr struct { double at, level; } kHits[] = {{0.0, 1.0}, {0.21, 0.3}};
  for (int channel = 0; channel < sound.channels; ++channel) {
    // A slight detune between the ears makes the ring beat and feel wide.
    double detune = sound.channels == 2 ? (channel ? 1.004 : 0.996) : 1.0;
    std::vector<float> ring(size_t(sound.Frames()));
    for (auto hit : kHits) {
      for (const Mode& mode : kModes) {
        double phase = 0, hz = kBase * mode.ratio * detune;
        for (size_t i = size_t(hit.at * sound.rate); i < ring.size(); ++i) {
          double t = double(i) / sound.rate - hit.at;
          phase += 2 * M_PI * hz / sound.rate;
          ring[i] += float(hit.level * mode.gain * std::sin(phase) * Decay(t, 0.001, mode.tau));
        }
      }
    }
    for (size_t i = 0; i < ring.size(); ++i) sound.At(long(i), channel) += ring[i] * 0.5f;
  }
  // The thud of sixteen tons and the crash of contact.
  sound.AddMono(Sweep(
      sound, [](double t) { return 48 + 70 * std::exp(-t / 0.03); },
      [](double t) { return 1.2 * Decay(t, 0.001, 0.14); }));
  std::vector<float> crash(size_t(sound.Frames()));
  Noise noise(0x16);
  Biquad dull = Biquad::LowPass(sound.rate, 3200);
  for (size_t i = 0; i < crash.size(); ++i) {
    double t = double(i) / sound.rate;
    crash[i] = float(dull.Process(noise.Next()) * 0.9 * Decay(t, 0.0005, 0.02));
  }
  sound.AddMono(crash);
}

}  // namespace felohop::audio::recipes
