/*
 * Computes filter coefficients from a cutoff or centre frequency; the Biquad constructor then
 * divides them all by a0.
 */
#include "assets/audio/dsp.h"

#include <cmath>

namespace felohop::audio {

Biquad Biquad::LowPass(double rate, double hz, double q) {
  double w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  // At 0 Hz both coefficient sums equal 2 - 2c, so low frequencies pass at unit gain.
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double rate, double hz, double q) {
  double w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double rate, double hz, double q) {
  // Unit gain at the centre frequency.
  double w = 2 * M_PI * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Twelve keys double the frequency: 81 gives 880 Hz.
double KeyToHz(double key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

}  // namespace felohop::audio
