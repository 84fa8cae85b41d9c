#include "game/fhMain.h"

#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhRound.h"

namespace felohop {

TMainForm::TMainForm(IDisplay& display, ISoundDevice& sound, ISystem& system,
                     IScoreFile& scoreFile, const TAssetLists& assets)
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

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {}
void TMainForm::FormDestroy() {}
void TMainForm::FormKeyDown(int, bool) {}
void TMainForm::DXTimerTimer() {}
void TMainForm::DXTimerActivate() {}
void TMainForm::DXTimerDeactivate() {}
void TMainForm::DXDrawClick() {}
void TMainForm::DXDrawMouseMove(int, int) {}
void TMainForm::ChangeState(uint8_t) {}
void TMainForm::PlaySound(std::string_view) {}
void TMainForm::PlayMusic(std::string_view) {}
void TMainForm::StopMusic(std::string_view) {}
void TMainForm::CenterPointer(int) {}
void TMainForm::EnterTitle() {}
void TMainForm::TitleFrame() {}
void TMainForm::LeaveTitle() {}
void TMainForm::MakeTitleBalloons() {}
void TMainForm::EnterPlay() {}
void TMainForm::PlayFrame() {}
void TMainForm::EnterClear() {}
void TMainForm::ClearFrame() {}
void TMainForm::EnterGameOver() {}
void TMainForm::GameOverFrame() {}
void TMainForm::LeaveGameOver() {}
void TMainForm::DrawAsciiText(int, int, std::string_view) {}
void TMainForm::DrawNumber(int, int, int32_t, int, std::string_view) {}
void TMainForm::DrawHud() {}
void TMainForm::DrawBackground() {}
void TMainForm::DumpState(TFieldWriter&) const {}
void TMainForm::ToggleFullScreen() {}
void TMainForm::ToggleSound() {}
void TMainForm::DXDrawInitializing() {}
void TMainForm::DXDrawInitialize() {}
void TMainForm::DXDrawFinalize() {}

}  // namespace felohop
