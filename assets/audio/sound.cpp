/*
 * Mixes mono signals into an interleaved buffer, fades its ends, scales it and measures levels.
 * Mixing, fading and scaling all work in place and do not clamp, so a sum of signals may pass 1.0
 * until Scale or the quantizer limits it.
 */
#include "assets/audio/sound.h"

#include <algorithm>
#include <cmath>

namespace felohop::audio {

void Sound::AddMono(std::span<const float> mono, double pan, long offset) {
  double left = 1, right = 1;
  if (channels == 2) {
    // Maps pan -1..1 to an angle of 0..pi/2. The sqrt(2) factor gives a centred signal gain 1 on
    // both sides and a hard-panned one 1.41 on one side and 0 on the other.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    left = std::cos(angle) * M_SQRT2;
    right = std::sin(angle) * M_SQRT2;
  }
  long frames = Frames();
  for (size_t i = 0; i < mono.size(); ++i) {
    long frame = offset + long(i);
    // A negative offset cuts off the head of the signal instead of shifting it.
    if (frame < 0) continue;
    if (frame >= frames) break;
    if (channels == 1) {
      At(frame, 0) += mono[i];
    } else {
      At(frame, 0) += float(mono[i] * left);
      At(frame, 1) += float(mono[i] * right);
    }
  }
}

void Sound::FadeEdges(double inSeconds, double outSeconds) {
  long frames = Frames();
  long in = std::min(frames, long(inSeconds * rate));
  long out = std::min(frames, long(outSeconds * rate));
  for (long i = 0; i < in; ++i)
    for (int c = 0; c < channels; ++c) At(i, c) *= float(i) / in;
  for (long i = 0; i < out; ++i)
    for (int c = 0; c < channels; ++c) At(frames - 1 - i, c) *= float(i) / out;
}

void Sound::Scale(double gain) {
  for (float& sample : samples) sample = float(sample * gain);
}

Levels Measure(std::span<const float> samples, double clipLevel) {
  Levels levels;
  double sum = 0;
  for (float sample : samples) {
    double size = std::fabs(sample);
    levels.peak = std::max(levels.peak, size);
    sum += size * size;
    if (size >= clipLevel) ++levels.clipped;
  }
  // Empty input keeps rms at 0 instead of dividing by zero.
  if (!samples.empty()) levels.rms = std::sqrt(sum / samples.size());
  return levels;
}

}  // namespace felohop::audio
