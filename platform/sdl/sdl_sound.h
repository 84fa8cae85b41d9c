// The sound device on SDL2_mixer. Every play takes a free mixer channel; when
// none is free the channel pool grows, so no play is ever dropped. Effects
// are held in the device's format, converted once, ahead of play where
// possible; music is streamed from its file while it plays (SDL_mixer has
// one music stream, and the game plays one piece at a time).
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/platform.h"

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
  // Copies of the item sounding now.
  int Playing(const TWaveItem& item) const;
  int ChannelCount() const;

 private:
  struct TChunk {
    std::vector<Uint8> Samples;  // in the device's format; the chunk points into it
    Mix_Chunk* Chunk = nullptr;  // or one that SDL_mixer loaded itself (Samples empty)
  };
  bool OpenDevice();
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
};

}  // namespace felohop
