#include "platform/sdl/sdl_sound.h"

#include <SDL.h>

#include <cstring>

namespace felohop {
namespace {

constexpr int kFirstChannels = 16;
// The rate of the music and most effects, so that most items need no resampling.
constexpr int kRate = 22050;

}  // namespace

bool TSdlSound::OpenDevice() {
  // SDL_mixer keeps the format asked for and converts to the card's itself.
  if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) return false;
  Mix_QuerySpec(&rate_, &format_, &channels_);
  limiter_.SetRate(rate_);
  Mix_SetPostMix(&TSdlSound::PostMix, this);
  return true;
}

void TSdlSound::PostMix(void* self, Uint8* stream, int bytes) {
  auto* sound = static_cast<TSdlSound*>(self);
  if (sound->format_ != AUDIO_F32SYS || sound->channels_ <= 0) return;
  const int frames = bytes / static_cast<int>(sizeof(float)) / sound->channels_;
  sound->limiter_.Process(reinterpret_cast<float*>(stream), frames, sound->channels_);
}

std::string TSdlSound::Description() const {
  if (!open_ || paused_) return "none";
  std::string format = SDL_AUDIO_BITSIZE(format_) == 32 && SDL_AUDIO_ISFLOAT(format_) ? "F32"
                       : SDL_AUDIO_BITSIZE(format_) == 16                             ? "S16"
                                                          : std::to_string(format_);
  return std::to_string(rate_) + " Hz, " + std::to_string(channels_) + " channels, " + format;
}

bool TSdlSound::Initialize() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (!OpenDevice()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kFirstChannels);
  open_ = true;
  return true;
}

void TSdlSound::FreeItems() {
  for (auto& [item, chunk] : chunks_) Mix_FreeChunk(chunk->Chunk);
  chunks_.clear();
  for (auto& [item, music] : music_) Mix_FreeMusic(music);
  music_.clear();
  playingMusic_ = nullptr;
}

void TSdlSound::Finalize() {
  if (!open_) return;
  if (!paused_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  FreeItems();
  if (!paused_) Mix_CloseAudio();
  paused_ = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void TSdlSound::Pause(bool paused) {
  if (!open_ || paused == paused_) return;
  if (paused) {
    // The device is closed, so that its thread stops too: a paused device
    // would still wake every buffer to play silence. The effects sounding
    // now end here; the music goes on later from where it stood.
    resumeMusic_ = playingMusic_ && Mix_PlayingMusic() ? playingMusic_ : nullptr;
    resumeAt_ = resumeMusic_ ? Mix_GetMusicPosition(music_[resumeMusic_]) : 0.0;
    channelCount_ = Mix_AllocateChannels(-1);
    Mix_HaltMusic();
    playingMusic_ = nullptr;
    Mix_CloseAudio();
    paused_ = true;
    return;
  }
  paused_ = false;
  const int rate = rate_;
  const Uint16 format = format_;
  const int channels = channels_;
  if (!OpenDevice()) {
    // The device is gone: the game goes on silently, as without one.
    FreeItems();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    return;
  }
  Mix_AllocateChannels(channelCount_);
  if (rate != rate_ || format != format_ || channels != channels_) {
    // Another device format: effects are converted anew when played, and
    // the music reopened for it.
    for (auto& [item, chunk] : chunks_) Mix_FreeChunk(chunk->Chunk);
    chunks_.clear();
    for (auto& [item, music] : music_) {
      Mix_FreeMusic(music);
      music = Mix_LoadMUS(item->File.c_str());
    }
    std::erase_if(music_, [](const auto& entry) { return entry.second == nullptr; });
  }
  if (auto music = music_.find(resumeMusic_); music != music_.end()) {
    if (Mix_PlayMusic(music->second, 0) == 0) {
      Mix_SetMusicPosition(resumeAt_);
      playingMusic_ = resumeMusic_;
    }
  }
  resumeMusic_ = nullptr;
}

Mix_Chunk* TSdlSound::FindChunk(const TWaveItem& item) const {
  auto found = chunks_.find(&item);
  return found == chunks_.end() ? nullptr : found->second->Chunk;
}

Mix_Chunk* TSdlSound::ChunkFor(const TWaveItem& item) {
  if (Mix_Chunk* chunk = FindChunk(item)) return chunk;
  if (!item.File.empty()) {
    // SDL_mixer reads the file and converts it to the device's format.
    auto loaded = std::make_unique<TChunk>();
    loaded->Chunk = Mix_LoadWAV(item.File.c_str());
    if (!loaded->Chunk) return nullptr;
    Mix_Chunk* chunk = loaded->Chunk;
    chunks_[&item] = std::move(loaded);
    return chunk;
  }
  SDL_AudioCVT cvt;
  SDL_AudioFormat from = item.Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(item.Channels), item.Rate, format_,
                        static_cast<Uint8>(channels_), rate_) < 0)
    return nullptr;
  auto converted = std::make_unique<TChunk>();
  cvt.len = static_cast<int>(item.Data.size());
  converted->Samples.resize(static_cast<size_t>(cvt.len) * cvt.len_mult);
  if (!item.Data.empty())
    std::memcpy(converted->Samples.data(), item.Data.data(), item.Data.size());
  if (cvt.needed) {
    cvt.buf = converted->Samples.data();
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    converted->Samples.resize(static_cast<size_t>(cvt.len_cvt));
  }
  converted->Chunk =
      Mix_QuickLoad_RAW(converted->Samples.data(), static_cast<Uint32>(converted->Samples.size()));
  if (!converted->Chunk) return nullptr;
  Mix_Chunk* chunk = converted->Chunk;
  chunks_[&item] = std::move(converted);
  return chunk;
}

void TSdlSound::Prepare(const TDXWaveList& list) {
  if (!open_ || paused_) return;
  for (int i = 0; i < list.Count(); ++i) ChunkFor(list[i]);
}

void TSdlSound::PrepareMusic(const TDXWaveList& list) {
  if (!open_ || paused_) return;
  for (int i = 0; i < list.Count(); ++i) {
    const TWaveItem& item = list[i];
    if (item.File.empty() || music_.count(&item)) continue;
    // Opens the file and reads its header; the samples are read while it plays.
    if (Mix_Music* music = Mix_LoadMUS(item.File.c_str())) music_[&item] = music;
  }
}

void TSdlSound::Play(const TWaveItem& item) {
  if (!open_ || paused_) return;
  if (auto music = music_.find(&item); music != music_.end()) {
    // Plays once from the start; a piece still playing gives way.
    if (Mix_PlayMusic(music->second, 0) == 0) playingMusic_ = &item;
    return;
  }
  Mix_Chunk* chunk = ChunkFor(item);
  if (!chunk) return;
  while (Mix_PlayChannel(-1, chunk, 0) < 0) {
    // Every channel is busy: grow the pool rather than drop the play.
    int count = Mix_AllocateChannels(-1);
    if (Mix_AllocateChannels(count * 2) <= count) return;
  }
}

void TSdlSound::Stop(const TWaveItem& item) {
  if (!open_ || paused_) return;
  if (music_.count(&item)) {
    if (playingMusic_ == &item) {
      Mix_HaltMusic();
      playingMusic_ = nullptr;
    }
    return;
  }
  Mix_Chunk* chunk = FindChunk(item);
  if (!chunk) return;
  int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
}

int TSdlSound::Playing(const TWaveItem& item) const {
  if (!open_ || paused_) return 0;
  if (music_.count(&item)) return playingMusic_ == &item && Mix_PlayingMusic() ? 1 : 0;
  Mix_Chunk* chunk = FindChunk(item);
  if (!chunk) return 0;
  int playing = 0;
  int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel)
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) ++playing;
  return playing;
}

int TSdlSound::ChannelCount() const { return open_ && !paused_ ? Mix_AllocateChannels(-1) : 0; }

}  // namespace felohop
