// A main form on the headless back end with blank pictures, and the play
// field's permanent actors created as a game start creates them, for tests
// that drive the actors through the real engine one move at a time.
#pragma once

#include <memory>

#include "game/asset_lists.h"
#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/fhRound.h"
#include "game/tests/print_enums.h"
#include "platform/headless/headless.h"

namespace felohop::testing {

inline const TAssetLists& BlankAssets() {
  static const TAssetLists assets = MakeBlankAssetLists();
  return assets;
}

class TField {
 public:
  THeadlessDisplay Display;
  THeadlessSound Sound;
  THeadlessSystem System{7};
  TMemoryScoreFile Scores;
  std::unique_ptr<TMainForm> Form;

  explicit TField(const TAssetLists& assets = BlankAssets()) {
    Form = std::make_unique<TMainForm>(Display, Sound, System, Scores, assets);
    Form->SoundOn = true;
    Form->GameState = TGameState::Play;
    Form->Lives = 3;
    Form->Stage = 1;
  }

  TMainForm& F() { return *Form; }
  TSpriteEngine& Engine() { return Form->SpriteEngine; }

  // The permanent actors in game-start order; the first cat waiting.
  void CreateActors() {
    TMainForm& f = *Form;
    f.LeftOya = TSprite::Create<TLeftOyaSprite>(&f.SpriteEngine);
    f.RightOya = TSprite::Create<TRightOyaSprite>(f.LeftOya);
    f.Trampoline = TSprite::Create<TTrampolineSprite>(&f.SpriteEngine);
    f.TrampolineBack = TSprite::Create<TTrampolineBackSprite>(&f.SpriteEngine);
    f.Felo1 = TSprite::Create<TFeloSprite>(&f.SpriteEngine);
    f.Felo1->State = TCatState::Waiting;
    f.Felo2 = TSprite::Create<TFeloSprite>(&f.SpriteEngine);
    f.Felo2->IsSecond = 1;
  }

  // One frame's move and purge.
  void Move(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Form->SpriteEngine.Move(16);
      Form->SpriteEngine.Dead();
    }
  }

  // Puts the first cat in flight at a place and speed, carriers walking.
  TFeloSprite& Fly(double x, double y, double vx, double vy) {
    TFeloSprite& cat = *Form->Felo1;
    cat.State = TCatState::InPlay;
    cat.X = x;
    cat.Y = y;
    cat.VX = vx;
    cat.VY = vy;
    Form->LeftOya->State = TOyaState::Walking;
    return cat;
  }

  // Places the group with the left carrier at x.
  void PlaceGroup(double x) {
    Form->LeftOya->X = x;
    Form->Trampoline->X = x + 25;
    Form->TrampolineBack->X = x + 26;
  }

  TBalloonSprite* AddBalloon(int color, double x, double y) {
    auto* b = TSprite::Create<TBalloonSprite>(&Form->SpriteEngine);
    b->SetSheet(Form->BalloonData[color]);
    b->Color = color;
    b->State = TBalloonState::InPlay;
    b->X = x;
    b->Y = y;
    Form->BalloonList.push_back(b);
    return b;
  }

  int CountOf(const char* className) const {
    int n = 0;
    for (int i = 0; i < Form->SpriteEngine.Count(); ++i)
      if (std::string_view(Form->SpriteEngine.Items(i)->ClassName()) == className) ++n;
    return n;
  }

  template <typename T>
  T* Last() const {
    for (int i = Form->SpriteEngine.Count() - 1; i >= 0; --i)
      if (auto* s = dynamic_cast<T*>(Form->SpriteEngine.Items(i))) return s;
    return nullptr;
  }
};

}  // namespace felohop::testing
