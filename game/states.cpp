// The four game states: title, play, stage clear and game over, each with
// its enter, frame and leave actions. All timing counts frames of 33 ms.
#include <cstdio>
#include <string>

#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/fhRound.h"

namespace felohop {

namespace {

constexpr int kMoveUnits = 16;      // one frame of the sprite engine
constexpr int kFrameMs = 33;        // a frame as the timers count it
constexpr int kCaptionFrames = 66;  // how long a stage's caption shows
constexpr int kClearWaitMs = 2000;
constexpr int kClearEndMs = 3000;
constexpr int kGameOverFrames = 300;
constexpr int kTitlePauseMs = 200;
constexpr const char* kStageMusic[] = {"70sec", "80sec", "90sec"};

// "STAGE " and the stage as "%2d" (a blank before a one-digit stage).
std::string StageText(int32_t stage) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "STAGE %2d", stage);
  return buffer;
}

}  // namespace

void TMainForm::EnterTitle() {
  Stage = 0;
  StateFrames = 0;
}

void TMainForm::TitleFrame() {
  ImageList.Find("title").Draw(display_.Surface(), 0, 0, 0);
  if (BalloonList.empty()) MakeTitleBalloons();
  SpriteEngine.Move(kMoveUnits);
  SpriteEngine.Dead();
  SpriteEngine.Draw();
  if (DXInput.Button1()) {
    // Blocks the whole program on purpose: the start sound has a moment to play.
    system_.Sleep(kTitlePauseMs);
    ChangeState(TGameState::Play);
  }
}

void TMainForm::MakeTitleBalloons() {
  struct Placement {
    int Picture;
    int X;
  };
  for (const Placement& p : {Placement{0, 60}, Placement{1, 540}}) {
    auto* balloon = TSprite::Create<TBalloonSprite>(&SpriteEngine);
    const TPictureItem& picture = BalloonData[p.Picture];
    balloon->SetSheet(picture);
    balloon->X = p.X;
    balloon->Y = 350;
    balloon->State = TBalloonState::Idle;
    balloon->FrameCount = picture.PatternTotal();
    balloon->FramePos = 0;
    balloon->FrameLoop = true;
    balloon->FrameSpeed = 0.05;
    BalloonList.push_back(balloon);
  }
}

void TMainForm::LeaveTitle() {
  Score = 0;
  NextLifeScore = 100000;
  StateFrames = 0;
  Lives = 3;
  LastMouseX = display_.PointerX();
  // Normally the two title balloons; freeing whatever is listed also covers a
  // start before the first title frame made them.
  for (TBalloonSprite* balloon : BalloonList) SpriteEngine.FreeSprite(balloon);
  BalloonList.clear();
  LeftOya = TSprite::Create<TLeftOyaSprite>(&SpriteEngine);
  RightOya = TSprite::Create<TRightOyaSprite>(LeftOya);
  Trampoline = TSprite::Create<TTrampolineSprite>(&SpriteEngine);
  TrampolineBack = TSprite::Create<TTrampolineBackSprite>(&SpriteEngine);
  Felo1 = TSprite::Create<TFeloSprite>(&SpriteEngine);
  Felo1->State = TCatState::Waiting;
  Felo2 = TSprite::Create<TFeloSprite>(&SpriteEngine);
  Felo2->IsSecond = 1;
}

void TMainForm::EnterPlay() {
  StateFrames = 0;
  StateTimer = 0;
  ++Stage;
  BuildStage(*this, SpriteEngine, Stage);
  PlayMusic(TimeLeft == 70 ? "70sec" : TimeLeft == 80 ? "80sec" : "90sec");
}

void TMainForm::PlayFrame() {
  SpriteEngine.Move(kMoveUnits);
  SpriteEngine.Dead();
  DrawBackground();
  // A frame in which a cat asked for game over shows no actors and counts nothing.
  if (NextState == TGameState::None) {
    SpriteEngine.Draw();
    SecondTimer += kFrameMs;
    if (SecondTimer > 1000) {
      SecondTimer -= 1000;
      // The countdown pauses while the carriers wait at the start of a stage or life.
      if (LeftOya != nullptr && LeftOya->State != TOyaState::Waiting) {
        bool forced = false;
        if (TimeLeft > 0) {
          --TimeLeft;
          forced = TimeLeft == 0 && Stage > 1;
        }
        ++CloudTimer;
        if ((CloudTimer > CloudInterval && static_cast<int>(CloudList.size()) < CloudMax) ||
            forced) {
          CloudTimer = -10;
          LaunchCloud();
        }
      }
    }
    if (Score > HiScore) HiScore = Score;
    if (BalloonList.empty()) ChangeState(TGameState::Clear);
  }
  if (StateFrames < kCaptionFrames) DrawAsciiText(224, 240, StageText(Stage));
  AwardExtraLife();
  DrawHud();
  ++StateFrames;
}

void TMainForm::EnterClear() {
  for (const char* music : kStageMusic) StopMusic(music);
  PlaySound("clear");
  StateTimer = 0;
  StateFrames = 0;
  ClearPose(Felo1);
  ClearPose(Felo2);
  // Outside the move pass, so the clouds can go at once.
  for (TCloudSprite* cloud : CloudList) SpriteEngine.FreeSprite(cloud);
  CloudList.clear();
  BonusPhase = TBonusPhase::Wait;
  if (TimeLeft < 0) TimeLeft = 0;
}

void TMainForm::ClearFrame() {
  SpriteEngine.Move(kMoveUnits);
  SpriteEngine.Dead();
  DrawBackground();
  SpriteEngine.Draw();
  DrawAsciiText(140, 180, StageText(Stage) + " CLEAR");
  StateTimer += kFrameMs;
  switch (BonusPhase) {
    case TBonusPhase::Wait:
      if (StateTimer > kClearWaitMs) {
        BonusPhase = TBonusPhase::Counting;
        Bonus = 0;
        StateTimer = 0;
        if (TimeLeft == 0) BonusPhase = TBonusPhase::NoTimeLeft;
      }
      break;
    case TBonusPhase::NoTimeLeft:
      if (StateTimer > kClearEndMs) ChangeState(TGameState::Play);
      break;
    case TBonusPhase::Counting:
    case TBonusPhase::Counted: {
      // The lines show the values from before this frame's counting step.
      char line[64];
      std::snprintf(line, sizeof line, " TIME %4d", TimeLeft);
      DrawAsciiText(164, 250, line);
      std::snprintf(line, sizeof line, "BONUS %6d", Bonus);
      DrawAsciiText(164, 300, line);
      if (BonusPhase == TBonusPhase::Counting) {
        if (TimeLeft > 0) {
          PlaySound("count");
          --TimeLeft;
          Score += 100;
          Bonus += 100;
        } else {
          BonusPhase = TBonusPhase::Counted;
          StateTimer = 0;
        }
      } else if (StateTimer > kClearEndMs) {
        ChangeState(TGameState::Play);
      }
      break;
    }
  }
  AwardExtraLife();
  DrawHud();
}

void TMainForm::AwardExtraLife() {
  if (NextLifeScore != 0 && Score > NextLifeScore) {
    PlaySound("1up");
    ++Lives;
    NextLifeScore = 0;
  }
}

void TMainForm::EnterGameOver() {
  for (const char* music : kStageMusic) StopMusic(music);
  PlaySound("gameover");
  StateTimer = 0;
}

void TMainForm::GameOverFrame() {
  DrawBackground();
  AwardExtraLife();
  DrawHud();
  DrawAsciiText(212, 250, "GAME OVER");
  ++StateTimer;
  if (StateTimer > kGameOverFrames || DXInput.Button1()) ChangeState(TGameState::Title);
}

void TMainForm::LeaveGameOver() {
  // Stopped directly: the effect may have been started while sound was on.
  sound_.Stop(DXWaveList.Find("gameover"));
  // The engine frees every actor; the lists and references only point.
  BalloonList.clear();
  CloudList.clear();
  SpriteEngine.Clear();
  LeftOya = nullptr;
  RightOya = nullptr;
  Trampoline = nullptr;
  TrampolineBack = nullptr;
  Felo1 = nullptr;
  Felo2 = nullptr;
}

}  // namespace felohop
