// Small signal blocks for the synthesised effects: seeded noise, filters and
// pitch helpers. Each block keeps its own state; nothing is shared.
#pragma once

#include <cstdint>

namespace felohop::audio {

// White noise in [-1, 1) from a fixed seed (xorshift32): the same seed gives
// the same samples on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(int32_t(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_;
};

// Second-order filter with the usual audio-cookbook coefficients.
class Biquad {
 public:
  static Biquad LowPass(double rate, double hz, double q = 0.707);
  static Biquad HighPass(double rate, double hz, double q = 0.707);
  static Biquad BandPass(double rate, double hz, double q);

  float Process(float in) {
    double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return float(out);
  }

 private:
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Frequency of a MIDI key (69 is A at 440 Hz); fractions bend the pitch.
double KeyToHz(double key);

}  // namespace felohop::audio
