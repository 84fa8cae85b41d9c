// The game's one random number generator: a 32-bit linear congruential
// generator whose sequence depends only on its seed, the same on every
// system and compiler, so a seeded replay repeats exactly.
#pragma once

#include <cstdint>

namespace felohop {

class TRandom {
 public:
  explicit TRandom(uint32_t seed = 0) : seed_(seed) {}

  void Seed(uint32_t seed) { seed_ = seed; }
  uint32_t State() const { return seed_; }

  // A whole number from 0 to range - 1, each equally likely; 0 when range <= 0.
  int Random(int range) {
    seed_ = seed_ * 134775813u + 1u;
    if (range <= 0) return 0;
    return static_cast<int>((static_cast<uint64_t>(seed_) * static_cast<uint32_t>(range)) >> 32);
  }

 private:
  uint32_t seed_;
};

}  // namespace felohop
