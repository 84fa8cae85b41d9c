// The play field operations of the main form: putting the field back after a
// stage or a lost life, and launching clouds.
#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"

namespace felohop {

void TMainForm::ResetRound() {
  // Runs inside a cat's move too, so actors are only marked dead here.
  if (Felo1 != nullptr) Felo1->Restart();
  if (Felo2 != nullptr) {
    Felo2->State = TCatState::Inactive;
    Felo2->RemoveBubble();
  }
  for (TCloudSprite* cloud : CloudList) cloud->Kill();
  CloudList.clear();
  if (Trampoline != nullptr) Trampoline->SetPowerUp(TPowerUp::None, 0);
  if (LeftOya != nullptr) {
    LeftOya->Restart();
    LeftOya->Timer = 0;
    LeftOya->X = kLeftOyaStartX;
  }
  // The right carrier's Timer runs on; nothing reads it before its next blow.
  if (RightOya != nullptr) RightOya->Restart();
  if (Trampoline != nullptr) Trampoline->X = kLeftOyaStartX + kTrampolineDX;
  if (TrampolineBack != nullptr) TrampolineBack->X = kLeftOyaStartX + kTrampolineBackDX;
  CloudTimer = -10;
}

void TMainForm::LaunchCloud() {
  TCloudSprite* cloud = TSprite::Create<TCloudSprite>(&SpriteEngine);
  if (Random(2) == 0) {
    cloud->X = -64;
    cloud->VX = 0.75;
    cloud->SetSheet(BalloonData.Find("cloudr"));
  } else {
    cloud->X = 640;
    cloud->VX = -0.75;
  }
  cloud->Y = 180 + 10 * Random(10);
  CloudList.push_back(cloud);
}

}  // namespace felohop
