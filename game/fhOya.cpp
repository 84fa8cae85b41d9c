/*
 * Moves the group that catches the cats and spreads the effect of whatever lands on it. On each
 * move a carrier steps its picture, tries the states peculiar to it, then the shared ones, and
 * counts Timer on last. Landings come in through the trampoline's Bounce and caught items through
 * its SetPowerUp; both reach the carriers, the cloth and the cats through the form's registry
 * pointers, which may be null.
 */
#include "game/fhOya.h"

#include <cmath>

#include "game/animation.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"

namespace felohop {

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

// [SECTION] What both carriers share

TOyaSprite::TOyaSprite(TSprite* parent, std::string_view walk, std::string_view struck)
    : TImageSprite(parent), walk_(walk), struck_(struck) {
  // The picture is found through the engine's root, so the parent must already belong to the
  // form's engine.
  TakeWalk(0.1);
  SetZ(kOyaZ);
}

// The carrier's walking picture looped at the given speed from pattern 0.
void TOyaSprite::TakeWalk(double speed) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find(walk_));
  FramePos = 0;
  FrameSpeed = speed;
  FrameLoop = true;
}

// State changes compare Timer as it stood before this move, since the units are added last.
void TOyaSprite::Advance(int moveUnits) {
  // The carriers walk only while they move; the struck picture always plays.
  if (Trunc(AbsX()) != LastX || State == TOyaState::Struck) {
    TImageSprite::Advance(moveUnits);
    LastX = Trunc(AbsX());
  }
  if (!AdvanceOwnState()) {
    // A speed of 0 means the end only in Struck; Freeze also sets 0, but its NoCatLeft state
    // matches neither branch and so holds.
    if (State == TOyaState::Struck && FrameSpeed == 0) {
      // The struck picture has played once.
      State = TOyaState::Walking;
      TakeWalk(0.05);
    } else if (State == TOyaState::Crushed && Timer > kGetUpUnits) {
      State = TOyaState::Struck;
      // The right carrier's crush left the speed at 0. Without a new one the branch above would
      // end Struck on the next move, before the picture had played.
      FrameSpeed = 0.05;
      GotUp();
    }
  }
  Timer += moveUnits;
}

void TOyaSprite::Hit(TPowerUp kind) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find(struck_));
  FrameLoop = false;
  FramePos = 0;
  if (kind == TPowerUp::Weight) {
    // Crushed: the struck picture waits until the carrier gets up.
    State = TOyaState::Crushed;
    Timer = 0;
  } else {
    State = TOyaState::Struck;
    FrameSpeed = 0.05;
  }
}

void TOyaSprite::Freeze() {
  TakeAnimation(*this, FormOf(*this).FeloData.Find(struck_));
  FramePos = 0;
  FrameSpeed = 0;
  FrameLoop = false;
  State = TOyaState::NoCatLeft;
}

void TOyaSprite::Restart() {
  State = TOyaState::Waiting;
  TakeWalk(0.05);
}

// [SECTION] The left carrier

TLeftOyaSprite::TLeftOyaSprite(TSprite* parent) : TOyaSprite(parent, "oyal", "oyal2") {
  X = kLeftOyaStartX;
  Y = kLeftOyaY;
}

// Returns true even while the wait is still running, so that the shared changes are tried only for
// the other states.
bool TLeftOyaSprite::AdvanceOwnState() {
  TMainForm& form = FormOf(*this);
  switch (State) {
    case TOyaState::Waiting:
      if (Timer > kWaitUnits) {
        State = TOyaState::Walking;
        // CenterPointer also stores this x in LastMouseX, so the jump of the pointer is not taken
        // for a walk.
        form.CenterPointer(320);
      }
      return true;
    case TOyaState::Halted:
      if (Timer > kGetUpUnits) {
        State = TOyaState::Walking;
        form.CenterPointer(Trunc(X));
      }
      return true;
    default:
      return false;
  }
}

void TLeftOyaSprite::GotUp() { FormOf(*this).CenterPointer(Trunc(X)); }

void TLeftOyaSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("State", Number(State));
  out.Int("Timer", Timer);
  out.Int("LastX", LastX);
}

// [SECTION] The right carrier

TRightOyaSprite::TRightOyaSprite(TSprite* parent) : TOyaSprite(parent, "oyar", "oyar2") {
  X = kRightOyaDX;
  Y = kRightOyaDY;
}

void TRightOyaSprite::Hit(TPowerUp kind) {
  TOyaSprite::Hit(kind);
  if (kind != TPowerUp::Weight) return;
  FrameSpeed = 0;
  TLeftOyaSprite* left = FormOf(*this).LeftOya;
  if (left != nullptr) {
    // Both timers start from 0 and run to the same kGetUpUnits, so the left carrier walks again as
    // the right one gets up.
    left->State = TOyaState::Halted;
    left->Timer = 0;
  }
}

void TRightOyaSprite::SetPowerUp(TPowerUp kind) {
  X = kind == TPowerUp::Wide ? kRightOyaWideDX : kRightOyaDX;
}

void TRightOyaSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("Timer", Timer);
  out.Int("State", Number(State));
  out.Int("LastX", LastX);
}

// [SECTION] The trampoline and its back cloth

TTrampolineSprite::TTrampolineSprite(TSprite* parent) : TImageSprite(parent) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find("tramp"));
  X = kLeftOyaStartX + kTrampolineDX;
  Y = kTrampolineY;
  SetZ(kTrampolineZ);
}

void TTrampolineSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  if (State == TTrampolineState::Bouncing && FrameSpeed == 0) {
    State = TTrampolineState::Resting;
    FramePos = 0;
  }
}

void TTrampolineSprite::Bounce(TPowerUp kind) {
  TMainForm& form = FormOf(*this);
  if (kind == TPowerUp::Weight) {
    // The right carrier's blow sets the left one to 4; the left one's own
    // blow then makes it 3, so both end up crushed.
    if (form.RightOya != nullptr) form.RightOya->Hit(TPowerUp::Weight);
    if (form.LeftOya != nullptr) form.LeftOya->Hit(TPowerUp::Weight);
    State = TTrampolineState::Weighted;
    return;
  }
  State = TTrampolineState::Bouncing;
  // Starts past pattern 0, the resting one, which Advance restores once the speed has dropped to
  // 0.
  FramePos = 1;
  FrameCount = Sheet != nullptr ? Sheet->PatternTotal() : 0;
  FrameSpeed = 0.03;
}

void TTrampolineSprite::SetPowerUp(TPowerUp kind, int32_t points) {
  TMainForm& form = FormOf(*this);
  // Must run before PowerUp is overwritten: catching the kind already held pays double. Two Helmet
  // items of 100 points in a row give 100, then 200.
  if (kind != TPowerUp::None) form.Score += kind == PowerUp ? points * 2 : points;
  PowerUp = kind;
  // Any kind but Wide, Plus included, brings back the normal span, cloth and right carrier's
  // place.
  Span = kind == TPowerUp::Wide ? kWideSpan : kSpan;
  TakeAnimation(*this, form.FeloData.Find(kind == TPowerUp::Wide ? "wide" : "tramp"));
  FramePos = 0;
  FrameSpeed = 0;
  FrameLoop = false;
  if (form.TrampolineBack != nullptr) form.TrampolineBack->SetPowerUp(kind);
  if (form.RightOya != nullptr) form.RightOya->SetPowerUp(kind);
  TFeloSprite* felo1 = form.Felo1;
  TFeloSprite* felo2 = form.Felo2;
  if (kind == TPowerUp::Plus) {
    if (felo1 == nullptr || felo2 == nullptr) return;
    // Acts only when exactly one cat is in play. The return below skips the cats' SetPowerUp, so a
    // plus item does not replace what they wear.
    if (!InPlay(felo1) && InPlay(felo2))
      felo1->JoinFrom(felo2);
    else if (!InPlay(felo2) && InPlay(felo1))
      felo2->JoinFrom(felo1);
    return;
  }
  if (felo1 != nullptr && felo1->State != TCatState::Inactive) felo1->SetPowerUp(kind);
  if (felo2 != nullptr && felo2->State != TCatState::Inactive) felo2->SetPowerUp(kind);
}

void TTrampolineSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("State", Number(State));
  out.Int("Span", Span);
  out.Int("PowerUp", Number(PowerUp));
}

TTrampolineBackSprite::TTrampolineBackSprite(TSprite* parent) : TImageSprite(parent) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find("trampu"));
  X = kLeftOyaStartX + kTrampolineBackDX;
  Y = kTrampolineBackY;
  SetZ(kTrampolineBackZ);
}

// Called along with the change of Span, so that cloth and trampoline keep matching widths.
void TTrampolineBackSprite::SetPowerUp(TPowerUp kind) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find(kind == TPowerUp::Wide ? "wideu" : "trampu"));
  FramePos = 0;
  FrameSpeed = 0;
  FrameLoop = false;
}

}  // namespace felohop
