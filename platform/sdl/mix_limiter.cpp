#include "platform/sdl/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace felohop {

void TMixLimiter::SetRate(int rate) {
  // After a peak, the limit goes back up with a time constant of 250 ms.
  constexpr double kReleaseSeconds = 0.25;
  release_ = static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * std::max(rate, 1))));
}

void TMixLimiter::SetVolume(int volume) { volume_.store(std::clamp(volume, 0, kFullVolume)); }

void TMixLimiter::Process(float* samples, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  const float fraction = static_cast<float>(volume_.load()) / kFullVolume;
  const float target = muted_.load() ? 0.0f : fraction * fraction;
  // The volume moves to its new gain in a straight line over the buffer.
  const float step = (target - gain_) / static_cast<float>(frames);
  float gain = gain_;
  float limit = limit_;
  for (int i = 0; i < frames; ++i) {
    gain += step;
    float* frame = samples + static_cast<size_t>(i) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    peak *= gain;
    limit += (1 - limit) * release_;
    // Down at once to what keeps this frame at the ceiling.
    if (peak * limit > kCeiling) limit = kCeiling / peak;
    // The clamp only catches a rounding of the product past the ceiling.
    const float scale = gain * limit;
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * scale, -kCeiling, kCeiling);
  }
  gain_ = target;
  limit_ = limit;
}

}  // namespace felohop
