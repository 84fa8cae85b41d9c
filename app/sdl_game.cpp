#include "app/sdl_game.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "app/dump.h"
#include "app/event_pump.h"
#include "app/frame_loop.h"
#include "app/input_recorder.h"
#include "app/tick_clock.h"
#include "game/asset_lists.h"
#include "game/fhMain.h"
#include "game/slot_runner.h"
#include "platform/sdl/asset_loader.h"
#include "platform/sdl/present_choice.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/video_start.h"

namespace felohop {

void ShowError(const std::string& text) {
  SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "felohop", text.c_str(), nullptr);
}

namespace {

constexpr Uint64 kTickMs = 33;

class TSeededSystem : public TSdlSystem {
 public:
  explicit TSeededSystem(uint32_t seed) : seed_(seed) {}
  uint32_t ClockSeed() override { return seed_; }

 private:
  uint32_t seed_;
};

// The way to present: --present, else FELOHOP_PRESENT, else chosen for the machine.
TPresentMode PresentMode(const TOptions& options) {
  if (!options.Present.empty()) return *ParsePresentMode(options.Present);
  if (const char* text = std::getenv("FELOHOP_PRESENT")) {
    if (std::optional<TPresentMode> mode = ParsePresentMode(text)) return *mode;
    SDL_Log("FELOHOP_PRESENT=%s is not auto, gpu or software; choosing for the machine", text);
  }
  return TPresentMode::Auto;
}

// The way to scale: --scale, else FELOHOP_SCALE, else sharp.
TScaleMode ScaleMode(const TOptions& options) {
  if (!options.Scale.empty()) return *ParseScaleMode(options.Scale);
  if (const char* text = std::getenv("FELOHOP_SCALE")) {
    if (std::optional<TScaleMode> mode = ParseScaleMode(text)) return *mode;
    SDL_Log("FELOHOP_SCALE=%s is not sharp or whole; scaling sharp", text);
  }
  return TScaleMode::Sharp;
}

template <typename TList>
void LoadLists(const std::filesystem::path& assetDir, TAssetLists& assets) {
  assets.ForEach([&](auto& list) {
    if constexpr (std::is_same_v<std::decay_t<decltype(list)>, TList>) LoadList(assetDir, list);
  });
}

// Runs a step of start-up or shutdown; an error it throws is shown, and
// false returned.
template <typename TStep>
bool Reported(TStep&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    ShowError(error.what());
    return false;
  }
}

// Start-up of the main form in the window; false (shown) when the display
// cannot be started.
bool StartForm(TMainForm& form, TSdlDisplay& display, const TSdlSound& sound) {
  try {
    form.FormCreate();
    SDL_Log("presenting through the %s", display.PresenterDescription().c_str());
    SDL_Log("sound: %s", sound.Description().c_str());
    return true;
  } catch (const std::exception& error) {
    std::string text = error.what();
    if (!display.LastError().empty()) text += "\n" + display.LastError();
    ShowError(text);
    return false;
  }
}

// The window's frame loop: it keeps the time (a tick every 33 ms on the
// performance counter; the driver waits in between, and for events while
// the game stands still) and hands every slot to the slot runner.
class TWindowLoop {
 public:
  TWindowLoop(const TOptions& options, TMainForm& form, TSdlDisplay& display, TSdlSound& sound,
              const TAssetLists& assets, const std::vector<TInputEvent>& playback,
              TInputRecorder* recorder)
      : form_(form),
        sound_(sound),
        assets_(assets),
        playback_(playback),
        scripted_(!options.ReplayFile.empty()),
        // A playback runs every slot of the game it recorded, paused ones
        // included; a game played live waits for events while paused.
        slots_(
            form,
            scripted_ ? TSlotRunner::TStillSlots::Every : TSlotRunner::TStillSlots::OnlyWithInput,
            TSlotRunner::TPointer::AlreadyThere),
        pump_(form, display, sound, slots_, scripted_),
        frequency_(SDL_GetPerformanceFrequency()),
        clock_(frequency_ * kTickMs / 1000) {
    slots_.SetAutoPlay(options.AutoPlay);
    if (recorder != nullptr) slots_.AddListener(recorder);
  }

  // One turn of the loop (IFrameLoop::Turn); --dump writes a line for every
  // slot there, as the replay runner does. Throws what the game throws.
  IFrameLoop::TNext Turn(uint64_t& wait) {
    using TNext = IFrameLoop::TNext;
    if (form_.CloseRequested()) return TNext::End;
    // The sound stands still with the game: no focus, or the pause key.
    sound_.Pause(StandsStill());
    // Nothing runs while the game stands still: the events since the last
    // slot make a slot without a tick, then the loop waits for an event.
    if (!scripted_ && !slots_.Running()) {
      slots_.Step();
      // What the dump holds is on the disk while the game waits, however long.
      FlushDump();
      clock_.Reset();
      return TNext::Events;
    }
    if (const Uint64 ticks = clock_.Wait(SDL_GetPerformanceCounter())) {
      wait = (ticks * 1000000 + frequency_ - 1) / frequency_;
      return TNext::Tick;
    }
    // The events since the last tick, read once, then the tick. The first
    // tick comes before any: the program is active when it starts (it
    // asked for the foreground), and its title must be on the screen even
    // if the focus has already gone elsewhere, so that the window shows it
    // while paused.
    if (titleShown_) pump_.HandlePending();
    if (RunSlot()) {
      pump_.FrameShown();
      if (!titleShown_) TitleShown();
    }
    return TNext::Turn;
  }

  void WaitForEvents() { pump_.WaitAndHandle(); }
  void HandleEvents() { pump_.HandlePending(); }
  void AddListener(ISlotListener* listener) { slots_.AddListener(listener); }

  // Opens the --dump file, if any.
  void OpenDumpFile(const std::string& dumpName) {
    dump_ = OpenDump(dumpName, dumpFile_);
    if (dump_ != nullptr) slots_.AddListener(&dumpWriter_.emplace(*dump_));
  }

  void FlushDump() {
    if (dump_ != nullptr) dump_->flush();
  }

 private:
  bool StandsStill() const { return !slots_.Active() || slots_.Paused(); }

  // One slot at the game's pace; false when none ran.
  bool RunSlot() {
    if (scripted_) {
      slots_.DeliverDue(playback_, next_);
      if (slots_.Closed()) return false;
      sound_.Pause(StandsStill());
    } else if (slots_.Closed() || !slots_.Running()) {
      return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    slots_.Step();
    clock_.Ticked(now, SDL_GetPerformanceCounter());
    return true;
  }

  // The title is on the screen: what it did not need comes now. (An effect
  // played before this is converted when played.)
  void TitleShown() {
    titleShown_ = true;
    sound_.Prepare(assets_.DXWaveList);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  TMainForm& form_;
  TSdlSound& sound_;
  const TAssetLists& assets_;
  const std::vector<TInputEvent>& playback_;
  const bool scripted_;
  TSlotRunner slots_;
  TEventPump pump_;
  const Uint64 frequency_;
  TTickClock clock_;
  size_t next_ = 0;  // the next playback event
  bool titleShown_ = false;
  std::ofstream dumpFile_;
  std::ostream* dump_ = nullptr;
  std::optional<TDumpWriter> dumpWriter_;
};

// The game from its pictures to its shutdown, with SDL started: Start, the
// loop's turns, Finish. It lives on the heap, as a browser's page keeps it
// between animation frames. The best score is written back only once the
// loop has run: a start that failed never read it.
class TWindowGame : public IFrameLoop {
 public:
  TWindowGame(const TOptions& options, const std::filesystem::path& assetDir,
              std::unique_ptr<IScoreFile> scoreFile, const TPlayerSettingsFile& settingsFile,
              uint32_t seed, std::vector<TInputEvent> playback)
      : options_(options),
        assetDir_(assetDir),
        scoreFile_(std::move(scoreFile)),
        settingsFile_(settingsFile),
        playback_(std::move(playback)),
        display_(PresentMode(options), ScaleMode(options)),
        seed_(seed),
        system_(seed),
        form_(display_, sound_, system_, *scoreFile_, assets_) {}

  // Pictures, window, sounds and the loop; false (shown) when the game
  // cannot start.
  bool Start() {
    if (!Reported([&] { LoadLists<TDXImageList>(assetDir_, assets_); })) return false;
    settings_ = savedSettings_ = settingsFile_.Read();
    sound_.SetVolume(settings_.Volume);
    sound_.SetMuted(settings_.Muted);
    display_.SetWindowSize(settings_.WindowWidth, settings_.WindowHeight);
    form_.StartFullScreen(options_.FullScreen.value_or(settings_.FullScreen));
    if (!StartForm(form_, display_, sound_)) return false;
    savedHiScore_ = form_.HiScore;
    // Only the sound files' headers, and the music opened for streaming: the
    // first tick may already start a game and its music.
    if (!Reported([&] {
          LoadLists<TDXWaveList>(assetDir_, assets_);
          sound_.PrepareMusic(assets_.BgMusic);
        }))
      return false;
    if (!options_.RecordFile.empty() &&
        !Reported([&] { recorder_.emplace(options_.RecordFile, seed_); }))
      return false;
    loop_.emplace(options_, form_, display_, sound_, assets_, playback_,
                  recorder_ ? &*recorder_ : nullptr);
    return Reported([&] { loop_->OpenDumpFile(options_.DumpFile); });
  }

  TNext Turn(uint64_t& wait) override {
    TNext next = TNext::End;
    if (!Reported([&] { next = loop_->Turn(wait); })) status_ = 1;
    return next;
  }
  void WaitForEvents() override { loop_->WaitForEvents(); }
  void HandleEvents() override { loop_->HandleEvents(); }
  void AddListener(ISlotListener* listener) override { loop_->AddListener(listener); }

  bool SaveChanges() override {
    bool wrote = false;
    // A failed write is reported once and tried again at the next change.
    if (form_.HiScore != savedHiScore_) {
      wrote = Reported([&] { scoreFile_->WriteHiScore(form_.HiScore); });
      savedHiScore_ = form_.HiScore;
    }
    if (const TPlayerSettings now = Settings(); !(now == savedSettings_)) {
      wrote = Reported([&] { settingsFile_.Write(now); }) || wrote;
      savedSettings_ = now;
    }
    return wrote;
  }

  int Finish() override {
    int status = status_;
    loop_->FlushDump();
    if (recorder_ && !Reported([&] { recorder_->Flush(); })) status = 1;
    if (!Reported([&] { form_.FormDestroy(); })) status = 1;
    // Kept only when the player changed them: the sound, and the way the
    // game ended, full screen or in a window of some size.
    if (const TPlayerSettings now = Settings();
        !(now == settings_) && !Reported([&] { settingsFile_.Write(now); }))
      status = 1;
    return status;
  }

 private:
  TPlayerSettings Settings() const {
    return {.Volume = sound_.Volume(),
            .Muted = sound_.Muted(),
            .FullScreen = form_.FullScreen,
            .WindowWidth = display_.WindowWidth(),
            .WindowHeight = display_.WindowHeight()};
  }

  // Copies: in a browser the caller's are gone while the game runs.
  const TOptions options_;
  const std::filesystem::path assetDir_;
  const std::unique_ptr<IScoreFile> scoreFile_;
  const TPlayerSettingsFile settingsFile_;
  const std::vector<TInputEvent> playback_;
  TAssetLists assets_;
  TSdlDisplay display_;
  TSdlSound sound_;
  uint32_t seed_;
  TSeededSystem system_;
  TMainForm form_;
  TPlayerSettings settings_;       // as read at start
  TPlayerSettings savedSettings_;  // as last written
  int32_t savedHiScore_ = 0;
  std::optional<TInputRecorder> recorder_;
  std::optional<TWindowLoop> loop_;
  int status_ = 0;
};

}  // namespace

int RunSdlGame(const TOptions& options, const std::filesystem::path& assetDir,
               std::unique_ptr<IScoreFile> scoreFile, const TPlayerSettingsFile& settingsFile,
               uint32_t seed, std::vector<TInputEvent> playback) {
  // The application title, as the system lists the program (sound mixers, docks).
  SDL_SetHint(SDL_HINT_APP_NAME, "felohop");
  if (std::string why; !StartSdlVideo(why)) {
    ShowError(why);
    return 1;
  }
  auto game = std::make_unique<TWindowGame>(options, assetDir, std::move(scoreFile), settingsFile,
                                            seed, std::move(playback));
  // In a browser RunFrameLoop does not come back: it ends the program itself.
  const int status = game->Start() ? RunFrameLoop(std::move(game)) : 1;
  game.reset();
  SDL_Quit();
  return status;
}

}  // namespace felohop
