// The last step of the game's sound before the device: the player's volume
// and mute, then a limiter that keeps the mix below full scale. The mixer
// adds effects and music in floating point with room above full scale; when
// they pile up past the ceiling the limiter lowers the whole mix at once, by
// just enough, and lets it back up over a quarter of a second, so that no
// sample ever clips and a loud moment stays loud. Plain C++, so that it can
// be checked without a sound device.
#pragma once

#include <atomic>
#include <cstddef>

namespace felohop {

class TMixLimiter {
 public:
  // The highest level it lets through: 0.891, 1 dB below full scale.
  static constexpr float kCeiling = 0.891f;
  static constexpr int kFullVolume = 100;

  explicit TMixLimiter(int rate) { SetRate(rate); }
  // The device's rate in frames per second (the release's pace).
  void SetRate(int rate);

  // The player's volume, 0 (silent) to 100 (as mixed); the level follows
  // its square, closer to how loudness is heard than the plain fraction.
  // Outside the range it is clamped. Callable from any thread.
  void SetVolume(int volume);
  int Volume() const { return volume_.load(); }
  // Mute silences the mix without stopping it: the music goes on unheard.
  void SetMuted(bool muted) { muted_.store(muted); }
  bool Muted() const { return muted_.load(); }

  // Processes `frames` frames of `channels` interleaved samples in place
  // (the sound device's thread calls it for every buffer). A change of
  // volume or mute takes effect over the buffer, without a click.
  void Process(float* samples, int frames, int channels);

 private:
  std::atomic<int> volume_{kFullVolume};
  std::atomic<bool> muted_{false};
  float gain_ = 1;     // the volume's gain reached at the end of the last buffer
  float limit_ = 1;    // the limiter's gain now, at most 1
  float release_ = 0;  // the part of the way back to 1 that the limit makes in a frame
};

}  // namespace felohop
