// The sound device on SDL2_mixer. Every play takes a free mixer channel; when
// none is free the channel pool grows, so no play is ever dropped. Effects
// are held in the device's format, converted once, ahead of play where
// possible; music is streamed from its file while it plays (SDL_mixer has
// one music stream, and the game plays one piece at a time). The mixer works
// in 32-bit floating point, so that effects piled on the music add up above
// full scale instead of clipping, and a limiter (mix_limiter.h) with the
// player's volume brings the sum below it.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/mix_limiter.h"

namespace felohop {

class TSdlSound : public ISoundDevice {
 public:
  TSdlSound() = default;
  ~TSdlSound() override { Finalize(); }
  TSdlSound(const TSdlSound&) = delete;
  TSdlSound& operator=(const TSdlSound&) = delete;

  bool Initialize() override;
  void Finalize() override;
  void Play(const TWaveItem& item) override;
  void Stop(const TWaveItem& item) override;

  // Converts every item of the list now, so that no play has to.
  void Prepare(const TDXWaveList& list);
  // Makes the items of the list music: each one kept in its file and
  // streamed from there when played. Items held in memory stay effects.
  void PrepareMusic(const TDXWaveList& list);
  // While paused nothing runs: the device is closed, the effects sounding
  // end, and the music goes on where it stood once the pause ends. Plays
  // and stops meanwhile do nothing.
  void Pause(bool paused);
  bool Open() const { return open_; }
  // The player's volume, 0 to 100 (clamped), and mute; they hold while the
  // device is closed and reopened.
  void SetVolume(int volume) override { limiter_.SetVolume(volume); }
  int Volume() const override { return limiter_.Volume(); }
  void SetMuted(bool muted) override { limiter_.SetMuted(muted); }
  bool Muted() const override { return limiter_.Muted(); }
  // The device as opened, for the log: "22050 Hz, 2 channels, F32"; "none"
  // while closed.
  std::string Description() const;
  // Copies of the item sounding now.
  int Playing(const TWaveItem& item) const;
  int ChannelCount() const;

 private:
  struct TChunk {
    std::vector<Uint8> Samples;  // in the device's format; the chunk points into it
    Mix_Chunk* Chunk = nullptr;  // or one that SDL_mixer loaded itself (Samples empty)
  };
  bool OpenDevice();
  // SDL_mixer's post-mix callback: the limiter over the finished mix.
  static void PostMix(void* self, Uint8* stream, int bytes);
  void FreeItems();
  Mix_Chunk* ChunkFor(const TWaveItem& item);
  Mix_Chunk* FindChunk(const TWaveItem& item) const;

  bool open_ = false;
  bool paused_ = false;
  int rate_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::map<const TWaveItem*, std::unique_ptr<TChunk>> chunks_;
  std::map<const TWaveItem*, Mix_Music*> music_;
  const TWaveItem* playingMusic_ = nullptr;  // the piece last started
  // What a pause keeps for its end.
  const TWaveItem* resumeMusic_ = nullptr;
  double resumeAt_ = 0;  // seconds into the piece
  int channelCount_ = 0;
  TMixLimiter limiter_{22050};
};

}  // namespace felohop
