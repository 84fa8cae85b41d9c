// The main form's start-up and shutdown, its display and sound switches, the
// frame tick, the platform's event handlers, the state switch and the sound
// helpers. The state actions live in states.cpp, the status line in hud.cpp.
#include "game/fhMain.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhOya.h"
#include "game/fhRound.h"

namespace felohop {

TMainForm::TMainForm(IDisplay& display, ISoundDevice& sound, ISystem& system, IScoreFile& scoreFile,
                     const TAssetLists& assets)
    : SpriteEngine(this),
      ImageList(assets.ImageList),
      DXWaveList(assets.DXWaveList),
      BalloonData(assets.BalloonData),
      BgImage(assets.BgImage),
      FeloData(assets.FeloData),
      Bg2Image(assets.Bg2Image),
      BgMusic(assets.BgMusic),
      display_(display),
      sound_(sound),
      system_(system),
      scoreFile_(scoreFile) {}

// The engine's destructor frees the actors; the registry only points at them.
TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  // Stage data that would loop forever or read past a path is refused before
  // anything starts, with the layout and the rule it breaks.
  if (const std::string error = ValidateLayouts(); !error.empty())
    throw std::runtime_error("Broken stage layout: " + error);
  // The back surface is RGB565, so there is no palette to install.
  display_.ShowPointer(false);
  // Full screen unless the player chose a window; a failed start throws
  // from here and the later steps (the best score above all) do not run.
  FullScreen = !startFullScreen_;
  ToggleFullScreen();
  SoundOn = false;
  ToggleSound();
  RandomGen.Seed(system_.ClockSeed());
  ChangeState(TGameState::Title);
  HiScore = scoreFile_.ReadHiScore();
  hiScoreRead_ = true;
  BalloonList.clear();
  CloudList.clear();
  for (TPList& list : RoundLists) list.clear();
}

void TMainForm::FormDestroy() {
  // Only a best score that start-up actually read may replace the stored one.
  const bool write = hiScoreRead_;
  timerEnabled_ = false;
  BalloonList.clear();
  CloudList.clear();
  for (TPList& list : RoundLists) list.clear();
  if (write) scoreFile_.WriteHiScore(HiScore);
}

void TMainForm::FormKeyDown(TKey key, bool altHeld) {
  if (altHeld && key == TKey::Return) ToggleFullScreen();
  if (key == TKey::Escape) Close();
  if (key == TKey::M) sound_.SetMuted(!sound_.Muted());
  if (key == TKey::Minus) sound_.SetVolume(std::max(sound_.Volume() - kVolumeStep, 0));
  if (key == TKey::Plus) sound_.SetVolume(std::min(sound_.Volume() + kVolumeStep, 100));
}

void TMainForm::ShowPause() {
  if (!display_.CanDraw()) return;
  // Five cells of 24 pixels, centred, above the captions of the states.
  DrawAsciiText(260, 130, "PAUSE");
  display_.Flip();
}

void TMainForm::ToggleFullScreen() {
  FullScreen = !FullScreen;
  display_.Finalize();
  DXDrawFinalize();
  DXDrawInitializing();
  if (!display_.Initialize(FullScreen)) {
    throw std::runtime_error(FullScreen ? "The display cannot be started full screen at 640 x 480."
                                        : "The display cannot be started in a 640 x 480 window.");
  }
  DXDrawInitialize();
}

void TMainForm::ToggleSound() {
  SoundOn = !SoundOn;
  // A missing sound device is not an error: the game carries on silently.
  if (SoundOn && !sound_.Initialize()) SoundOn = false;
  if (!SoundOn) sound_.Finalize();
}

void TMainForm::DXDrawInitializing() { display_.ShowPointer(!FullScreen); }

void TMainForm::DXDrawInitialize() {
  SpriteEngine.SetSurface(&display_.Surface());
  timerEnabled_ = true;
}

void TMainForm::DXDrawFinalize() {
  timerEnabled_ = false;
  SpriteEngine.SetSurface(nullptr);
}

void TMainForm::DXTimerTimer() {
  TickLog.Clear();
  if (!display_.CanDraw()) return;
  DXInput.Update();
  switch (GameState) {
    case TGameState::Title:
      TitleFrame();
      break;
    case TGameState::Play:
      PlayFrame();
      break;
    case TGameState::Clear:
      ClearFrame();
      break;
    case TGameState::GameOver:
      GameOverFrame();
      break;
    case TGameState::None:
      break;
  }
  if (NextState != TGameState::None) {
    const TGameState next = NextState;
    ChangeState(next);
    NextState = TGameState::None;
  }
  display_.Flip();
}

void TMainForm::DXTimerActivate() { display_.SetCaption("felohop"); }

void TMainForm::DXTimerDeactivate() { display_.SetCaption("felohop [Pause]"); }

void TMainForm::DXDrawClick() { DXInput.AddButton1(); }

bool TMainForm::Steerable() const {
  if (LeftOya == nullptr) return false;
  const TOyaState carrier = LeftOya->State;
  const bool walks = carrier == TOyaState::Walking || carrier == TOyaState::Struck ||
                     carrier == TOyaState::NoCatLeft;
  return walks && GameState == TGameState::Play && (InPlay(Felo1) || InPlay(Felo2));
}

void TMainForm::DXDrawMouseMove(int x, int y) {
  if (LeftOya == nullptr) return;
  WalkCarriers(x - LastMouseX);
  PointerMovedTo(x, y);
}

void TMainForm::WalkCarriers(int dx) {
  if (!Steerable()) return;
  int a = static_cast<int>(std::trunc(LeftOya->X)) + dx;
  if (a > kPointerLimitX - Trampoline->Span) a = kPointerLimitX - Trampoline->Span;
  if (a < 0) a = 0;
  LeftOya->X = a;
  Trampoline->X = a + kTrampolineDX;
  TrampolineBack->X = a + kTrampolineBackDX;
}

void TMainForm::PointerMovedTo(int x, int y) {
  LastMouseX = x;
  if (FullScreen && x > kPointerLimitX) {
    display_.SetPointerPos(kPointerLimitX, y);
    LastMouseX = kPointerLimitX;
  }
}

void TMainForm::CenterPointer(int x) {
  display_.SetPointerPos(x, 240);
  LastMouseX = x;
}

void TMainForm::ChangeState(TGameState newState) {
  switch (GameState) {
    case TGameState::Title:
      LeaveTitle();
      break;
    case TGameState::Clear:
      ResetRound();
      break;
    case TGameState::GameOver:
      LeaveGameOver();
      break;
    case TGameState::None:
    case TGameState::Play:  // play has no leave action
      break;
  }
  DXInput.ClearButtons();
  GameState = newState;
  switch (newState) {
    case TGameState::Title:
      EnterTitle();
      break;
    case TGameState::Play:
      EnterPlay();
      break;
    case TGameState::Clear:
      EnterClear();
      break;
    case TGameState::GameOver:
      EnterGameOver();
      break;
    case TGameState::None:
      break;
  }
}

void TMainForm::PlaySound(std::string_view name) {
  if (!SoundOn) return;
  sound_.Play(DXWaveList.Find(name));
  TickLog.Sounds.emplace_back(name);
}

void TMainForm::PlayMusic(std::string_view name) {
  sound_.Play(BgMusic.Find(name));
  TickLog.Music.push_back("+" + std::string(name));
}

void TMainForm::StopMusic(std::string_view name) {
  sound_.Stop(BgMusic.Find(name));
  TickLog.Music.push_back("-" + std::string(name));
}

void TMainForm::DumpState(TFieldWriter& out) const {
  out.Int("HiScore", HiScore);
  out.Int("StateTimer", StateTimer);
  out.Bool("FullScreen", FullScreen);
  out.Bool("SoundOn", SoundOn);
  out.Int("GameState", Number(GameState));
  out.Int("Score", Score);
  out.Int("Stage", Stage);
  out.Int("Lives", Lives);
  out.Int("NextState", Number(NextState));
  out.Int("StateFrames", StateFrames);
  out.Int("LastMouseX", LastMouseX);
  out.Int("TimeLeft", TimeLeft);
  out.Int("SecondTimer", SecondTimer);
  out.Int("BonusPhase", Number(BonusPhase));
  out.Int("Bonus", Bonus);
  out.Int("CloudTimer", CloudTimer);
  out.Int("CloudInterval", CloudInterval);
  out.Int("CloudMax", CloudMax);
  out.Int("NextLifeScore", NextLifeScore);
}

}  // namespace felohop
