#include "app/sdl_game.h"

#include <SDL.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>

#include "app/dump.h"
#include "app/event_pump.h"
#include "app/frame_step.h"
#include "app/input_delivery.h"
#include "app/input_recorder.h"
#include "app/sleep.h"
#include "app/tick_clock.h"
#include "game/asset_lists.h"
#include "game/autoplay.h"
#include "game/fhMain.h"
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

}  // namespace

int RunSdlGame(const TOptions& options, const std::filesystem::path& assetDir,
               IScoreFile& scoreFile, const TPlayerSettingsFile& settingsFile, uint32_t seed,
               const std::vector<TInputEvent>& playback) {
  // The application title, as the system lists the program (sound mixers, docks).
  SDL_SetHint(SDL_HINT_APP_NAME, "felohop");
  if (std::string why; !StartSdlVideo(why)) {
    ShowError(why);
    return 1;
  }
  int status = 0;
  TAssetLists assets;
  try {
    LoadLists<TDXImageList>(assetDir, assets);
  } catch (const TAssetError& error) {
    ShowError(error.what());
    status = 1;
  }
  if (status == 0) {
    TSdlDisplay display(PresentMode(options), ScaleMode(options));
    TSdlSound sound;
    TSeededSystem system(seed);
    TMainForm form(display, sound, system, scoreFile, assets);
    const TPlayerSettings settings = settingsFile.Read();
    sound.SetVolume(settings.Volume);
    sound.SetMuted(settings.Muted);
    try {
      form.FormCreate();
      SDL_Log("presenting through the %s", display.PresenterDescription().c_str());
      SDL_Log("sound: %s", sound.Description().c_str());
    } catch (const std::exception& error) {
      // The best score was never read, so nothing is written back.
      std::string text = error.what();
      if (!display.LastError().empty()) text += "\n" + display.LastError();
      ShowError(text);
      status = 1;
    }
    if (status == 0) {
      // Only the sound files' headers, and the music opened for streaming:
      // the first tick may already start a game and its music.
      try {
        LoadLists<TDXWaveList>(assetDir, assets);
        sound.PrepareMusic(assets.BgMusic);
      } catch (const TAssetError& error) {
        ShowError(error.what());
        status = 1;
      }
    }
    TInputDelivery delivery(form);
    std::optional<TInputRecorder> recorder;
    if (status == 0 && !options.RecordFile.empty()) {
      try {
        recorder.emplace(options.RecordFile, seed);
        delivery.SetRecorder(&*recorder);
      } catch (const std::exception& error) {
        ShowError(error.what());
        status = 1;
      }
    }
    if (status == 0) {
      const bool scripted = !options.ReplayFile.empty();
      TEventPump pump(form, display, sound, delivery, scripted);
      TAutoPlayer autoPlayer;
      TAutoPlayer* player = options.AutoPlay ? &autoPlayer : nullptr;
      const Uint64 frequency = SDL_GetPerformanceFrequency();
      TTickClock clock(frequency * kTickMs / 1000);
      // --dump in the window: a line for every slot, as the replay runner writes them.
      std::ofstream dumpFile;
      std::ostream* dump = nullptr;
      std::string line;
      auto dumpSlot = [&](long slot, bool ticked) {
        if (dump == nullptr) return;
        line.clear();
        if (ticked)
          AppendDumpTick(line, slot, form);
        else
          AppendDumpPausedTick(line, slot);
        line += '\n';
        dump->write(line.data(), static_cast<std::streamsize>(line.size()));
      };
      auto next = playback.begin();
      bool titleShown = false;
      try {
        dump = OpenDump(options.DumpFile, dumpFile);
        while (!form.CloseRequested()) {
          if (!scripted && (!pump.Active() || !form.TimerEnabled())) {
            // Nothing runs while inactive: sleep until an event arrives.
            const long slot = delivery.Slot();
            if (delivery.SlotPaused()) dumpSlot(slot, false);
            clock.Reset();
            pump.WaitAndHandle();
            continue;
          }
          if (const Uint64 wait = clock.Wait(SDL_GetPerformanceCounter())) {
            SleepFor(wait, frequency);
            continue;
          }
          // The events since the last tick, read once, then the tick. The
          // first tick comes before any: the program is active when it
          // starts (it asked for the foreground), and its title must be on
          // the screen even if the focus has already gone elsewhere, so that
          // the window shows it while paused.
          if (titleShown) pump.HandlePending();
          const long slot = delivery.Slot();
          if (scripted) {
            // A playback runs every slot at the pace of the game it
            // recorded, paused ones included: its events, then its tick.
            while (next != playback.end() && next->Tick <= slot && !form.CloseRequested())
              delivery.Deliver(*next++);
            if (form.CloseRequested()) continue;
            sound.Pause(!delivery.Active());
            const Uint64 now = SDL_GetPerformanceCounter();
            if (delivery.Active()) StepFrame(form, player, &delivery.Steering());
            delivery.SlotRan();
            dumpSlot(slot, delivery.Active());
            clock.Ticked(now, SDL_GetPerformanceCounter());
          } else {
            if (form.CloseRequested() || !pump.Active() || !form.TimerEnabled()) continue;
            const Uint64 now = SDL_GetPerformanceCounter();
            StepFrame(form, player, &delivery.Steering());
            delivery.SlotRan();
            dumpSlot(slot, true);
            clock.Ticked(now, SDL_GetPerformanceCounter());
          }
          pump.FrameShown();
          if (!titleShown) {
            // The title is on the screen: what it did not need comes now.
            // (An effect played before this is converted when played.)
            titleShown = true;
            sound.Prepare(assets.DXWaveList);
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
          }
        }
      } catch (const std::exception& error) {
        ShowError(error.what());
        status = 1;
      }
      if (dump != nullptr) dump->flush();
      if (recorder) {
        try {
          recorder->Flush();
        } catch (const std::exception& error) {
          ShowError(error.what());
          status = 1;
        }
      }
      try {
        form.FormDestroy();
      } catch (const std::exception& error) {
        ShowError(error.what());
        status = 1;
      }
      try {
        // Kept only when the player changed them.
        if (const TPlayerSettings now{sound.Volume(), sound.Muted()}; !(now == settings))
          settingsFile.Write(now);
      } catch (const std::exception& error) {
        ShowError(error.what());
        status = 1;
      }
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace felohop
