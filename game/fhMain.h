// The main form: the game's one window and its shared state. It owns the
// sprite engine and the input, holds the asset lists, runs the four game
// states (title, play, stage clear, game over) and draws the status line.
//
// Actors reach it through `FormOf(sprite)`; the platform layer calls its
// handlers (`DXTimerTimer`, `DXDrawMouseMove`, `FormKeyDown`, ...).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprite.h"
#include "game/asset_lists.h"
#include "game/input.h"
#include "game/input_event.h"
#include "game/random.h"
#include "game/rules.h"
#include "platform/platform.h"

namespace felohop {

class TLeftOyaSprite;
class TRightOyaSprite;
class TTrampolineSprite;
class TTrampolineBackSprite;
class TFeloSprite;
class TBalloonSprite;
class TCloudSprite;

// One point of a balloon path: where it is, and the velocity a balloon takes
// on reaching it (both 0 on the last point of a path, which sends the balloon
// back to the first).
struct TWaypoint {
  int X = 0;
  int Y = 0;
  double VX = 0;
  double VY = 0;
};
using TPList = std::vector<TWaypoint>;  // owns its records

// The game's flow; None only before start-up and as "no change pending" in NextState.
enum class TGameState : uint8_t { None = 0, Title = 1, Play = 2, Clear = 3, GameOver = 4 };

// The stage-clear screen's time bonus: wait, count the seconds one a frame,
// show the counted bonus; NoTimeLeft skips the count.
enum class TBonusPhase : uint8_t { Wait = 0, Counting = 1, Counted = 2, NoTimeLeft = 3 };

// What one tick started, for the replay dump: effect names in the order
// PlaySound started them, and "+NAME" / "-NAME" for each music start and stop.
struct TTickLog {
  std::vector<std::string> Sounds;
  std::vector<std::string> Music;
  void Clear() {
    Sounds.clear();
    Music.clear();
  }
};

class TMainForm final : public TSpriteOwner {
 public:
  TMainForm(IDisplay& display, ISoundDevice& sound, ISystem& system, IScoreFile& scoreFile,
            const TAssetLists& assets);
  ~TMainForm();
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // [SECTION] Fields, in declared order (all zero when the form is created)
  int32_t HiScore = 0;
  int32_t StateTimer = 0;  // ms (33 a frame) in stage clear, frames in game over
  bool FullScreen = false;
  bool SoundOn = false;
  TGameState GameState = TGameState::None;
  int32_t Score = 0;
  int32_t Stage = 0;
  int32_t Lives = 0;
  TGameState NextState = TGameState::None;  // deferred change applied at the end of the tick
  int32_t StateFrames = 0;
  int32_t LastMouseX = 0;
  int32_t TimeLeft = 0;
  int32_t SecondTimer = 0;  // ms, 33 a play frame
  TBonusPhase BonusPhase = TBonusPhase::Wait;
  int32_t Bonus = 0;
  int32_t CloudTimer = 0;
  int32_t CloudInterval = 0;
  int32_t CloudMax = 0;
  int32_t NextLifeScore = 0;

  // [SECTION] Components
  TSpriteEngine SpriteEngine;
  TDXInput DXInput;
  const TDXImageList& ImageList;
  const TDXWaveList& DXWaveList;
  // The asset modules.
  const TDXImageList& BalloonData;
  const TDXImageList& BgImage;
  const TDXImageList& FeloData;
  const TDXImageList& Bg2Image;
  const TDXWaveList& BgMusic;

  // [SECTION] The actor registry (the engine owns the actors; these only point)
  TLeftOyaSprite* LeftOya = nullptr;
  TRightOyaSprite* RightOya = nullptr;
  TTrampolineSprite* Trampoline = nullptr;
  TTrampolineBackSprite* TrampolineBack = nullptr;
  TFeloSprite* Felo1 = nullptr;
  TFeloSprite* Felo2 = nullptr;
  std::vector<TBalloonSprite*> BalloonList;  // balloons still in play, creation order
  std::vector<TCloudSprite*> CloudList;      // live clouds, launch order
  std::array<TPList, 10> RoundLists;         // the current layout's paths

  TRandom RandomGen;
  // A whole number from 0 to range - 1 from the game's one generator.
  int Random(int range) { return RandomGen.Random(range); }

  // [SECTION] Handlers the platform layer calls
  // Start-up; throws std::runtime_error when the display cannot be started.
  void FormCreate();
  // How FormCreate starts the display: full screen (the default) or in a
  // window. Set before FormCreate.
  void StartFullScreen(bool fullScreen) { startFullScreen_ = fullScreen; }
  // Shutdown: writes the best score (only if start-up read it), stops the timer.
  void FormDestroy();
  // A key went down: Alt+Enter toggles full screen; Esc asks the program to
  // close; M mutes and unmutes; Minus and Plus turn the volume down and up
  // by kVolumeStep.
  void FormKeyDown(TKey key, bool altHeld);
  // The game stands still (paused, or the focus lost): the caption "PAUSE"
  // over the last frame, shown at once. The next tick draws a whole frame
  // again, so nothing needs taking away.
  void ShowPause();
  // The volume keys' step, out of the sound device's 0 to 100.
  static constexpr int kVolumeStep = 10;
  // The frame tick: input, state frame, deferred state change, flip.
  void DXTimerTimer();
  void DXTimerActivate();
  void DXTimerDeactivate();
  void DXDrawClick();
  // Mouse moved over the display, (x, y) in display coordinates: the
  // carriers walk as far as the pointer moved since the last move.
  void DXDrawMouseMove(int x, int y);
  // True when the carriers may walk now: a game in play, the left carrier
  // neither waiting nor crushed, and a cat in play.
  bool Steerable() const;
  // Walks the carriers, the trampoline and its back cloth dx pixels while
  // they are steerable, kept between the field's left edge and the pointer's
  // limit less the trampoline's span. The mouse and the steering by keys,
  // d-pad and stick all walk them through this.
  void WalkCarriers(int dx);
  // The pointer has moved to (x, y): remembered in LastMouseX, and in full
  // screen held left of the pointer's limit.
  void PointerMovedTo(int x, int y);
  // True while the frame timer may fire (the display is started).
  bool TimerEnabled() const { return timerEnabled_; }
  // Set by Esc or the window's close box; the platform loop then ends.
  bool CloseRequested() const { return closeRequested_; }
  void Close() { closeRequested_ = true; }

  // [SECTION] Operations for the game's other parts
  void ChangeState(TGameState newState);
  // Plays a named effect of DXWaveList without waiting, only while SoundOn.
  void PlaySound(std::string_view name);
  // Starts a BgMusic item from its beginning (whether or not SoundOn), or stops it.
  void PlayMusic(std::string_view name);
  void StopMusic(std::string_view name);
  // Moves the system pointer to the client point (x, 240) and sets LastMouseX := x.
  void CenterPointer(int x);

  // The state actions.
  void EnterTitle();
  void TitleFrame();
  void LeaveTitle();
  void MakeTitleBalloons();
  void EnterPlay();
  void PlayFrame();
  void EnterClear();
  void ClearFrame();
  void EnterGameOver();
  void GameOverFrame();
  void LeaveGameOver();

  // The one extra life of a game, once the score passes NextLifeScore: in
  // every frame that shows the status line (play, stage clear, game over),
  // just before it is drawn, so that the line shows the new life at once.
  void AwardExtraLife();

  // The status line and captions.
  void DrawAsciiText(int x, int y, std::string_view text);
  void DrawNumber(int x, int y, int32_t value, int digits, std::string_view pictureName);
  void DrawHud();
  void DrawBackground();

  // Play field operations the shell calls (defined with the actors).
  // Puts the carriers, the trampoline and the cats back; removes clouds and power-ups.
  void ResetRound();
  // Launches one cloud from a random side at a random height.
  void LaunchCloud();

  // [SECTION] For the replay dump and tests
  // Writes every field of the form by its name.
  void DumpState(TFieldWriter& out) const;
  TTickLog TickLog;
  IDisplay& Display() { return display_; }
  ISoundDevice& Sound() { return sound_; }

 private:
  void ToggleFullScreen();
  void ToggleSound();
  void DXDrawInitializing();
  void DXDrawInitialize();
  void DXDrawFinalize();

  IDisplay& display_;
  ISoundDevice& sound_;
  ISystem& system_;
  IScoreFile& scoreFile_;
  bool timerEnabled_ = false;
  bool closeRequested_ = false;
  bool hiScoreRead_ = false;  // start-up got as far as reading the best score
  bool startFullScreen_ = true;
};

// The main form an actor belongs to: the owner of its engine. The game's
// engines are only ever the main form's own (TMainForm::SpriteEngine), and
// TMainForm is the only owner type of the game.
inline TMainForm& FormOf(TSprite& sprite) {
  return *static_cast<TMainForm*>(sprite.Root()->Owner());
}
inline const TMainForm& FormOf(const TSprite& sprite) {
  return *static_cast<const TMainForm*>(sprite.Root()->Owner());
}

}  // namespace felohop
