// A sound being made: interleaved float samples, full scale at +-1.0.
#pragma once

#include <span>
#include <vector>

namespace felohop::audio {

struct Sound {
  int channels;
  int rate;  // frames per second
  std::vector<float> samples;

  Sound(int channelCount, int frameRate, long frames)
      : channels(channelCount), rate(frameRate), samples(size_t(frames) * channelCount) {}

  long Frames() const { return long(samples.size()) / channels; }
  float& At(long frame, int channel) { return samples[size_t(frame) * channels + channel]; }

  // Adds a mono signal starting at `offset` frames. `pan` runs from -1 (left)
  // to 1 (right) with equal power; a mono sound takes it unpanned. Samples
  // past the end are dropped.
  void AddMono(std::span<const float> mono, double pan = 0, long offset = 0);

  // Ramps the first and last samples linearly from and to zero so that the
  // sound neither starts nor stops with a click.
  void FadeEdges(double inSeconds, double outSeconds);

  // Multiplies every sample.
  void Scale(double gain);
};

// Peak, RMS and clipped samples of a run of samples (all channels together).
struct Levels {
  double peak = 0;
  double rms = 0;
  long clipped = 0;  // samples at or beyond clipLevel
};
// A file read back reaches only the top step of its sample size (127/128 for
// 8 bits), so callers measuring files pass that step as clipLevel.
Levels Measure(std::span<const float> samples, double clipLevel = 1.0);

}  // namespace felohop::audio
