// The sound device on SDL2_mixer. Every play takes a free mixer channel; when
// none is free the channel pool grows, so no play is ever dropped. Items are
// converted to the device's format once, ahead of play where possible.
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
  bool Open() const { return open_; }
  // Copies of the item sounding now.
  int Playing(const TWaveItem& item) const;
  int ChannelCount() const;

 private:
  struct TChunk {
    std::vector<Uint8> Samples;  // in the device's format; the chunk points into it
    Mix_Chunk* Chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const TWaveItem& item);
  Mix_Chunk* FindChunk(const TWaveItem& item) const;

  bool open_ = false;
  int rate_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::map<const TWaveItem*, std::unique_ptr<TChunk>> chunks_;
};

}  // namespace felohop
