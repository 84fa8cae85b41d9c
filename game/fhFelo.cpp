#include "game/fhFelo.h"

#include <cmath>
#include <string>

#include "game/fhBalloon.h"
#include "game/fhMain.h"
#include "game/landing.h"

namespace felohop {

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// Takes a picture for an animation: sheet, box size and pattern count.
void TakeAnimation(TImageSprite& sprite, const TPictureItem& picture) {
  sprite.SetSheet(picture);
  sprite.FrameCount = picture.PatternTotal();
}

// A carrier's walk: its picture looped at the given speed from pattern 0.
void TakeWalk(TImageSprite& sprite, const TPictureItem& picture, double speed) {
  TakeAnimation(sprite, picture);
  sprite.FramePos = 0;
  sprite.FrameSpeed = speed;
  sprite.FrameLoop = true;
}

// The carriers walk only while they move; the struck animation always plays.
void WalkStep(TImageSprite& sprite, int32_t& lastX, bool struck, int moveUnits) {
  if (Trunc(sprite.AbsX()) != lastX || struck) {
    sprite.TImageSprite::Advance(moveUnits);
    lastX = Trunc(sprite.AbsX());
  }
}

// Flying pattern by vertical speed: 0 rising fastest, 11 falling fastest.
double FlyingPattern(double vy) {
  if (vy > 22) return 11;
  if (vy > 17) return 10;
  if (vy > 12) return 9;
  if (vy > 7) return 8;
  if (vy > 3) return 7;
  if (vy > 0) return 6;
  if (vy >= -3) return 5;
  if (vy >= -7) return 4;
  if (vy >= -12) return 3;
  if (vy >= -17) return 2;
  if (vy >= -22) return 1;
  return 0;
}

bool InPlay(const TFeloSprite* cat) { return cat != nullptr && cat->State == TCatState::InPlay; }

// Precise contact rectangles from truncated positions; right and bottom exclusive.
TRect CatRect(const TSprite& cat) {
  const int x = Trunc(cat.X), y = Trunc(cat.Y);
  return {x + 10, y + 15, x + 30, y + 35};
}

TRect BalloonRect(const TSprite& balloon) {
  const int x = Trunc(balloon.X), y = Trunc(balloon.Y);
  return {x + 5, y + 3, x + 35, y + 33};
}

// A cloud's rectangle shrinks with each damage step it shows.
TRect CloudRect(const TCloudSprite& cloud) {
  const int x = Trunc(cloud.X), y = Trunc(cloud.Y);
  switch (Trunc(cloud.FramePos)) {
    case 0:
      return {x + 2, y, x + 62, y + 31};
    case 1:
      return {x + 5, y + 4, x + 58, y + 28};
    case 2:
      return {x + 10, y + 7, x + 53, y + 26};
    default:
      return {x + 18, y + 10, x + 47, y + 23};
  }
}

bool Meet(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

// [SECTION] The left carrier

TLeftOyaSprite::TLeftOyaSprite(TSprite* parent) : TImageSprite(parent) {
  TakeWalk(*this, FormOf(*this).FeloData.Find("oyal"), 0.1);
  X = kLeftOyaStartX;
  Y = kLeftOyaY;
  SetZ(kOyaZ);
}

void TLeftOyaSprite::Advance(int moveUnits) {
  WalkStep(*this, LastX, State == TOyaState::Struck, moveUnits);
  TMainForm& form = FormOf(*this);
  switch (State) {
    case TOyaState::Waiting:
      if (Timer > kWaitUnits) {
        State = TOyaState::Walking;
        form.CenterPointer(320);
      }
      break;
    case TOyaState::Struck:
      if (FrameSpeed == 0) {
        State = TOyaState::Walking;
        TakeWalk(*this, form.FeloData.Find("oyal"), 0.05);
      }
      break;
    case TOyaState::Crushed:
      if (Timer > kGetUpUnits) {
        State = TOyaState::Struck;
        FrameSpeed = 0.05;
        form.CenterPointer(Trunc(X));
      }
      break;
    case TOyaState::Halted:
      if (Timer > kGetUpUnits) {
        State = TOyaState::Walking;
        form.CenterPointer(Trunc(X));
      }
      break;
    case TOyaState::Walking:
    case TOyaState::NoCatLeft:
      break;
  }
  Timer += moveUnits;
}

void TLeftOyaSprite::Hit(TPowerUp kind) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find("oyal2"));
  FrameLoop = false;
  FramePos = 0;
  if (kind == TPowerUp::Weight) {
    // Crushed: the struck animation waits until the carrier gets up.
    State = TOyaState::Crushed;
    Timer = 0;
  } else {
    State = TOyaState::Struck;
    FrameSpeed = 0.05;
  }
}

void TLeftOyaSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("State", Number(State));
  out.Int("Timer", Timer);
  out.Int("LastX", LastX);
}

// [SECTION] The right carrier

TRightOyaSprite::TRightOyaSprite(TSprite* parent) : TImageSprite(parent) {
  TakeWalk(*this, FormOf(*this).FeloData.Find("oyar"), 0.1);
  X = kRightOyaDX;
  Y = kRightOyaDY;
  SetZ(kOyaZ);
}

void TRightOyaSprite::Advance(int moveUnits) {
  WalkStep(*this, LastX, State == TOyaState::Struck, moveUnits);
  if (State == TOyaState::Struck) {
    if (FrameSpeed == 0) {
      State = TOyaState::Walking;
      TakeWalk(*this, FormOf(*this).FeloData.Find("oyar"), 0.05);
    }
  } else if (State == TOyaState::Crushed) {
    if (Timer > kGetUpUnits) {
      State = TOyaState::Struck;
      FrameSpeed = 0.05;
    }
  }
  Timer += moveUnits;
}

void TRightOyaSprite::Hit(TPowerUp kind) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find("oyar2"));
  FramePos = 0;
  FrameLoop = false;
  if (kind == TPowerUp::Weight) {
    State = TOyaState::Crushed;
    FrameSpeed = 0;
    Timer = 0;
    TLeftOyaSprite* left = FormOf(*this).LeftOya;
    if (left != nullptr) {
      left->State = TOyaState::Halted;
      left->Timer = 0;
    }
  } else {
    State = TOyaState::Struck;
    FrameSpeed = 0.05;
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
  FramePos = 1;
  FrameCount = Sheet != nullptr ? Sheet->PatternTotal() : 0;
  FrameSpeed = 0.03;
}

void TTrampolineSprite::SetPowerUp(TPowerUp kind, int32_t points) {
  TMainForm& form = FormOf(*this);
  if (kind != TPowerUp::None) form.Score += kind == PowerUp ? points * 2 : points;
  PowerUp = kind;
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

void TTrampolineBackSprite::SetPowerUp(TPowerUp kind) {
  TakeAnimation(*this, FormOf(*this).FeloData.Find(kind == TPowerUp::Wide ? "wideu" : "trampu"));
  FramePos = 0;
  FrameSpeed = 0;
  FrameLoop = false;
}

// [SECTION] The cat

TFeloSprite::TFeloSprite(TSprite* parent) : TImageSprite(parent) {
  SetSheet(FormOf(*this).FeloData.Find("felo"));
  X = kCatStartX;
  Y = kCatStartY;
  SetZ(kFlyingZ);
  FramePos = 11.0;
}

const TPictureItem& TFeloSprite::PoseImage(TPose pose) const {
  int offset = IsSecond != 0 ? 6 : 0;
  if (PowerUp == TPowerUp::Helmet) offset += 3;
  return FormOf(*this).FeloData[Number(pose) + offset];
}

void TFeloSprite::Restart() {
  PowerUp = TPowerUp::None;
  if (Bubble != nullptr) {
    Bubble->Kill();
    Bubble = nullptr;
  }
  SetSheet(PoseImage(TPose::Flying));
  X = kCatStartX;
  Y = kCatStartY;
  SetZ(kFlyingZ);
  VX = 0;
  VY = 0;
  State = TCatState::Waiting;
  AY = 1.0;
  FrameCount = 0;
  FramePos = 11.0;
  Timer = 0;
}

namespace {

// One full turn with the tumbling set, forwards when moving right.
void StartTumble(TFeloSprite& cat) {
  cat.Tumbling = true;
  TakeAnimation(cat, cat.PoseImage(TPose::Tumbling));
  cat.FrameLoop = false;
  if (cat.VX > 0) {
    cat.FramePos = 1.0;
    cat.FrameSpeed = 0.05;
  } else {
    cat.FramePos = 11.0;
    cat.FrameSpeed = -0.05;
  }
}

}  // namespace

void TFeloSprite::Bounce(int newY, int newVX) {
  if (VY <= 0) return;
  Y = newY;
  VY = -VY - 10;
  if (newVX != 0) VX = newVX;
  if (VY < -27) VY = -27;
  AY = 1.0;
  Combo = 1;
  FramePos = 0;
  Tumbling = false;
  if (newVX == 8 || newVX == -8) {
    // StartTumble picks the direction from VX, which is newVX by now.
    StartTumble(*this);
  } else {
    SetSheet(PoseImage(TPose::Flying));
  }
  FormOf(*this).PlaySound("pop");
}

void TFeloSprite::JoinFrom(TFeloSprite* other) {
  State = TCatState::Joining;
  X = other->X;
  Y = other->Y;
  SetZ(kFlyingZ);
  VX = other->VX;
  VY = other->VY;
  AY = other->AY;
  Tumbling = other->Tumbling;
  SetSheet(PoseImage(Tumbling ? TPose::Tumbling : TPose::Flying));
  FrameLoop = false;
}

void TFeloSprite::SetPowerUp(TPowerUp kind) {
  if (State != TCatState::InPlay) return;
  PowerUp = kind;
  TakeAnimation(*this, PoseImage(Tumbling ? TPose::Tumbling : TPose::Flying));
  if (kind == TPowerUp::Helmet) HelmetHits = 10;
  if (Bubble != nullptr) {
    Bubble->Kill();
    Bubble = nullptr;
  }
  if (kind == TPowerUp::Bubble) {
    TImageSprite* bubble = TSprite::Create<TImageSprite>(this);
    TakeAnimation(*bubble, FormOf(*this).FeloData.Find("bubble"));
    bubble->X = -3.0;
    bubble->Y = 10.0;
    bubble->FramePos = 8.0;
    bubble->FrameSpeed = 0.05;
    bubble->FrameLoop = true;
    Bubble = bubble;
  }
}

void TFeloSprite::Touch(TSprite* sprite, bool& /*done*/) {
  TMainForm& form = FormOf(*this);
  auto* balloon = dynamic_cast<TBalloonSprite*>(sprite);
  auto* cloud = balloon == nullptr ? dynamic_cast<TCloudSprite*>(sprite) : nullptr;
  if (balloon == nullptr && cloud == nullptr) {
    RecordLandingTarget(*this, *sprite, kCatWindows);
    return;
  }

  // Near the balloons the clouds are held off.
  if (balloon != nullptr) form.CloudTimer = 0;
  const TRect mine = CatRect(*this);
  const TRect theirs = balloon != nullptr ? BalloonRect(*balloon) : CloudRect(*cloud);
  if (!Meet(mine, theirs)) return;

  if (balloon != nullptr) {
    if (PopCount > 0) return;  // one balloon a move
    const bool both = InPlay(form.Felo1) && InPlay(form.Felo2);
    if (Combo > 1 || both) {
      TPointSprite* point = TSprite::Create<TPointSprite>(form.SpriteEngine.Root());
      point->X = balloon->X + 8;
      point->Y = balloon->Y + 8;
      point->Value = both ? Combo * 2 : Combo;
    }
    ++Combo;
    ++PopCount;
    balloon->Pop();
    form.Score += balloon->Color * 100 * Combo;
  } else {
    cloud->ShakeDir = cloud->Y > Y ? -1 : 1;
    cloud->Hit();
  }

  if (balloon != nullptr && PowerUp == TPowerUp::Helmet) {
    // The helmet pierces: the cat flies on through the balloon.
    --HelmetHits;
    if (HelmetHits <= 0) {
      if (form.Trampoline != nullptr) form.Trampoline->SetPowerUp(TPowerUp::None, 0);
    } else {
      StartTumble(*this);
    }
    return;
  }

  const int d = mine.Left - theirs.Left;
  const bool late = form.Stage >= 10;
  if (d < -20)
    VX = late ? -12 : -8;
  else if (d < -15)
    VX = -8;
  else if (d < 0)
    VX = -4;
  else if (d < 15)
    VX = 4;
  else if (d < 20)
    VX = 8;
  else
    VX = late ? 12 : 8;

  VY = -VY;
  if (VY < -10) VY = -10;
  if (form.Stage <= 20) {
    if (VY > 10) VY = 10;
  } else if (form.Stage <= 40) {
    if (VY > 20) VY = 20;
  }

  if (VX >= 8 || VX <= -8) {
    StartTumble(*this);
  } else {
    // A tumble under way runs on, drawn with the flying set.
    SetSheet(PoseImage(TPose::Flying));
  }
}

void TFeloSprite::Render() {
  if (State == TCatState::Inactive) return;
  if (Tumbling && State == TCatState::InPlay) {
    if (Sheet == nullptr) return;
    Sheet->Draw(*Root()->Surface(), Trunc(X) - 4, Trunc(Y) + 8, Trunc(FramePos));
    return;
  }
  TImageSprite::Render();
}

namespace {

// The cat drops out of the field: fallen pictures, and the carriers freeze
// when no other cat is left in play.
void FallOut(TFeloSprite& cat) {
  TMainForm& form = FormOf(cat);
  cat.State = TCatState::Fallen;
  cat.Y = kFallOutLine;
  TakeAnimation(cat, cat.PoseImage(TPose::Fallen));
  cat.FrameLoop = true;
  cat.FrameSpeed = 0.015;
  cat.FramePos = 0;
  cat.Tumbling = false;
  cat.Timer = 0;
  cat.PowerUp = TPowerUp::None;
  cat.SetZ(kFrontZ);
  if (InPlay(form.Felo1) || InPlay(form.Felo2)) {
    form.PlaySound("onedead");
    return;
  }
  auto freeze = [](TImageSprite& carrier, const TPictureItem& picture) {
    TakeAnimation(carrier, picture);
    carrier.FramePos = 0;
    carrier.FrameSpeed = 0;
    carrier.FrameLoop = false;
  };
  if (form.LeftOya != nullptr) {
    freeze(*form.LeftOya, form.FeloData.Find("oyal2"));
    form.LeftOya->State = TOyaState::NoCatLeft;
  }
  if (form.RightOya != nullptr) {
    freeze(*form.RightOya, form.FeloData.Find("oyar2"));
    form.RightOya->State = TOyaState::NoCatLeft;
  }
  form.PlaySound("dead");
}

}  // namespace

void TFeloSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  TMainForm& form = FormOf(*this);
  switch (State) {
    case TCatState::Waiting:
      if (Timer > kWaitUnits) State = TCatState::InPlay;
      break;
    case TCatState::Joining:
      State = TCatState::InPlay;
      break;
    case TCatState::InPlay: {
      X += VX;
      Y += VY;
      VY += AY;
      if (X < kLeftWall) {
        VX = -VX;
        X = kLeftWall;
      } else if (X > kRightWall) {
        VX = -VX;
        X = kRightWall;
      }
      if (Tumbling && FrameSpeed == 0) {
        // Width and Height keep the tumbling box until the next picture change.
        Tumbling = false;
        Sheet = &PoseImage(TPose::Flying);
        FrameCount = Sheet->PatternTotal();
      }
      if (!Tumbling) FramePos = FlyingPattern(VY);
      PopCount = 0;
      TouchWalk();
      if (VY > 0 && Y >= kHeadLine) {
        const double preY = Y;
        Y = kHeadLine;
        LeftHit = RightHit = TrampHit = false;
        TouchWalk();
        if (LeftHit) {
          Bounce(kHeadLine, LeftVX);
          if (form.LeftOya != nullptr) form.LeftOya->Hit(TPowerUp::None);
        } else if (RightHit) {
          Bounce(kHeadLine, RightVX);
          if (form.RightOya != nullptr) form.RightOya->Hit(TPowerUp::None);
        }
        Y = preY;
        if (Y >= kTrampolineLine) {
          Y = kTrampolineLine;
          LeftHit = RightHit = TrampHit = false;
          TouchWalk();
          if (LeftHit) {
            Bounce(kHeadLine, LeftVX);
            if (form.LeftOya != nullptr) form.LeftOya->Hit(TPowerUp::None);
          } else if (RightHit) {
            Bounce(kHeadLine, RightVX);
            if (form.RightOya != nullptr) form.RightOya->Hit(TPowerUp::None);
          } else if (TrampHit) {
            Bounce(kTrampolineLine, TrampVX);
            if (form.Trampoline != nullptr) form.Trampoline->Bounce(TPowerUp::None);
          } else if (preY > kFallOutLine) {
            const int a = Trunc(X) + kLandingPointX;
            const int t = form.Trampoline != nullptr ? Trunc(form.Trampoline->X) : 0;
            const int span = form.Trampoline != nullptr ? form.Trampoline->Span : 0;
            if (form.Trampoline != nullptr && OverTrampoline(kCatHoldFrom, a, t, span)) {
              // Held on the trampoline's edge: caught next move.
              TrampHit = true;
              TrampVX = 0;
            } else if (PowerUp == TPowerUp::Bubble) {
              PowerUp = TPowerUp::None;
              Bounce(kTrampolineLine, TrampVX);
              if (Bubble != nullptr) {
                Bubble->Kill();
                Bubble = nullptr;
              }
            } else {
              FallOut(*this);
            }
          }
        }
      }
      break;
    }
    case TCatState::Fallen:
      if (Timer > kWaitUnits && form.GameState != TGameState::Clear) {
        if (InPlay(form.Felo1) || InPlay(form.Felo2)) {
          State = TCatState::Inactive;
        } else {
          if (form.LeftOya != nullptr) form.LeftOya->Hit(TPowerUp::Weight);
          if (form.RightOya != nullptr) form.RightOya->Hit(TPowerUp::Weight);
          --form.Lives;
          if (form.Lives != 0)
            form.ResetRound();
          else
            form.NextState = TGameState::GameOver;
        }
      }
      break;
    case TCatState::Inactive:
      break;
  }
  Timer += moveUnits;
}

void TFeloSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("Timer", Timer);
  out.Int("State", Number(State));
  out.Double("AY", AY);
  out.Double("VX", VX);
  out.Double("VY", VY);
  out.Int("IsSecond", IsSecond);
  out.Int("PowerUp", Number(PowerUp));
  out.Int("Combo", Combo);
  out.Bool("Tumbling", Tumbling);
  out.Bool("LeftHit", LeftHit);
  out.Bool("RightHit", RightHit);
  out.Bool("TrampHit", TrampHit);
  out.Int("LeftVX", LeftVX);
  out.Int("RightVX", RightVX);
  out.Int("TrampVX", TrampVX);
  out.Int("PopCount", PopCount);
  out.Int("HelmetHits", HelmetHits);
  out.Bool("Bubble", Bubble != nullptr);
}

void ClearPose(TFeloSprite* cat) {
  if (!InPlay(cat)) return;
  // Chosen before PowerUp is cleared: a helmeted cat turns in its helmet.
  TakeAnimation(*cat, cat->PoseImage(TPose::Tumbling));
  if (cat->VX > 0) {
    cat->FramePos = 1.0;
    cat->FrameSpeed = 0.05;
  } else {
    cat->FramePos = 11.0;
    cat->FrameSpeed = -0.05;
  }
  cat->FrameLoop = false;
  if (cat->Bubble != nullptr) {
    cat->Bubble->Kill();
    cat->Bubble = nullptr;
  }
  cat->Tumbling = true;
  cat->PopCount = 0;
  cat->VX = 0;
  cat->VY = 0;
  cat->AY = 0.0;
  cat->PowerUp = TPowerUp::None;
}

// [SECTION] The floating multiplier

void TPointSprite::Render() {
  const TPictureItem& digits = FormOf(*this).ImageList.Find("number");
  TSurface& surface = *Root()->Surface();
  int x = Trunc(X);
  const int y = Trunc(Y);
  digits.Draw(surface, x, y, 10);
  x += digits.Width();
  for (char c : std::to_string(Value < 0 ? -static_cast<int64_t>(Value) : Value)) {
    digits.Draw(surface, x, y, c >= '0' && c <= '9' ? c - '0' : -1);
    x += digits.Width();
  }
}

void TPointSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  Timer += moveUnits;
  if (Timer > kLingerUnits) Kill();
  Y -= 0.1;
}

void TPointSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("Timer", Timer);
  out.Int("Value", Value);
}

}  // namespace felohop
