#include "game/fhFelo.h"

#include <cmath>
#include <string>

#include "game/animation.h"
#include "game/fhBalloon.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/landing.h"

namespace felohop {

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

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

// [SECTION] The cat

namespace {

// The highest throw off a landing: from the line 405 the cat turns at y 27,
// the height of the topmost balloon rows.
constexpr double kMaxLaunchVY = -27;
// Balloons a helmet may pierce.
constexpr int32_t kHelmetHits = 10;

// Sideways speed after bouncing off a balloon or a cloud, by how far the
// cat's rectangle's left edge lies from the target's (d); faster at the far
// edges from stage 10 on.
double ThrowBackVX(int d, int stage) {
  const bool late = stage >= 10;
  if (d < -20) return late ? -12 : -8;
  if (d < -15) return -8;
  if (d < 0) return -4;
  if (d < 15) return 4;
  if (d < 20) return 8;
  return late ? 12 : 8;
}

// Vertical speed after bouncing off a balloon or a cloud: reversed, at most
// 10 upwards, and downwards at most 10 up to stage 20, 20 up to stage 40,
// without a limit after that.
double ThrowBackVY(double vy, int stage) {
  vy = -vy;
  if (vy < -10) vy = -10;
  if (stage <= 20) {
    if (vy > 10) vy = 10;
  } else if (stage <= 40) {
    if (vy > 20) vy = 20;
  }
  return vy;
}

}  // namespace

TFeloSprite::TFeloSprite(TSprite* parent) : TImageSprite(parent) {
  SetSheet(FormOf(*this).FeloData.Find("felo"));
  X = kCatStartX;
  Y = kCatStartY;
  SetZ(kFlyingZ);
  FramePos = 11.0;
}

const TPictureItem& TFeloSprite::PoseImage(TPose pose) const {
  // FeloData holds the first cat's three sets, then with the helmet, then
  // the second cat's, then with the helmet.
  int offset = IsSecond != 0 ? 6 : 0;
  if (PowerUp == TPowerUp::Helmet) offset += 3;
  return FormOf(*this).FeloData[Number(pose) + offset];
}

void TFeloSprite::Restart() {
  PowerUp = TPowerUp::None;
  RemoveBubble();
  SetSheet(PoseImage(TPose::Flying));
  X = kCatStartX;
  Y = kCatStartY;
  SetZ(kFlyingZ);
  VX = 0;
  VY = 0;
  State = TCatState::Waiting;
  AY = 1.0;
  // With no patterns the first animation step shows pattern 0.
  FrameCount = 0;
  FramePos = 11.0;
  Timer = 0;
}

void TFeloSprite::StartTumble() {
  Tumbling = true;
  TakeAnimation(*this, PoseImage(TPose::Tumbling));
  FrameLoop = false;
  if (VX > 0) {
    FramePos = 1.0;
    FrameSpeed = 0.05;
  } else {
    FramePos = 11.0;
    FrameSpeed = -0.05;
  }
}

void TFeloSprite::RemoveBubble() {
  if (Bubble == nullptr) return;
  Bubble->Kill();
  Bubble = nullptr;
}

void TFeloSprite::Bounce(int newY, int newVX) {
  if (VY <= 0) return;
  Y = newY;
  VY = -VY - 10;
  if (newVX != 0) VX = newVX;
  if (VY < kMaxLaunchVY) VY = kMaxLaunchVY;
  AY = 1.0;
  Combo = 1;
  FramePos = 0;
  Tumbling = false;
  if (newVX == kTumbleVX || newVX == -kTumbleVX) {
    // StartTumble picks the direction from VX, which is newVX by now.
    StartTumble();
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
  SetSheet(PoseImage(FlightPose()));
  FrameLoop = false;
}

void TFeloSprite::SetPowerUp(TPowerUp kind) {
  if (State != TCatState::InPlay) return;
  PowerUp = kind;
  // The helmet pictures appear or go at once.
  TakeAnimation(*this, PoseImage(FlightPose()));
  if (kind == TPowerUp::Helmet) HelmetHits = kHelmetHits;
  RemoveBubble();
  if (kind == TPowerUp::Bubble) PutOnBubble();
}

// A new bubble, its animation from the start, drawn right after the cat.
void TFeloSprite::PutOnBubble() {
  TImageSprite* bubble = TSprite::Create<TImageSprite>(this);
  TakeAnimation(*bubble, FormOf(*this).FeloData.Find("bubble"));
  bubble->X = -3.0;
  bubble->Y = 10.0;
  bubble->FramePos = 8.0;
  bubble->FrameSpeed = 0.05;
  bubble->FrameLoop = true;
  Bubble = bubble;
}

// [SECTION] The cat's move

void TFeloSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  switch (State) {
    case TCatState::Waiting:
      if (Timer > kWaitUnits) State = TCatState::InPlay;
      break;
    case TCatState::Joining:
      State = TCatState::InPlay;
      break;
    case TCatState::InPlay:
      Fly();
      break;
    case TCatState::Fallen:
      LieFallen();
      break;
    case TCatState::Inactive:
      break;
  }
  // In every state, also right after a change above.
  Timer += moveUnits;
}

// One move in play: speed and gravity, the walls, the picture, the walk that
// pops balloons and strikes clouds, and the landing.
void TFeloSprite::Fly() {
  X += VX;
  Y += VY;
  VY += AY;
  // No ceiling: a cat above the top edge comes back by AY alone.
  TurnAtWalls(X, VX);
  ShowFlyingPattern();
  PopCount = 0;
  TouchWalk();
  if (VY > 0 && Y >= kHeadLine) Land();
}

void TFeloSprite::ShowFlyingPattern() {
  if (Tumbling && FrameSpeed == 0) {
    // The turn is over. Width and Height keep the tumbling box until the
    // next picture change.
    Tumbling = false;
    Sheet = &PoseImage(TPose::Flying);
    FrameCount = Sheet->PatternTotal();
  }
  if (!Tumbling) FramePos = FlyingPattern(VY);
}

// Falling at or below the heads' line: the heads alone on that line, then,
// once below the trampoline's line, the heads and the trampoline on it.
void TFeloSprite::Land() {
  const double preY = Y;
  WalkLandingLine(kHeadLine);
  BounceOffAHead();
  Y = preY;
  if (Y < kTrampolineLine) return;
  // After a bounce above the cat is rising, and this walk records nothing.
  WalkLandingLine(kTrampolineLine);
  if (BounceOffAHead()) return;
  if (TrampHit) {
    Bounce(kTrampolineLine, TrampVX);
    TTrampolineSprite* trampoline = FormOf(*this).Trampoline;
    if (trampoline != nullptr) trampoline->Bounce(TPowerUp::None);
    return;
  }
  // Between the lines 405 and 415 the cat sits on 405 for this move and is
  // tested again, faster, in the next.
  if (preY > kFallOutLine) MissTheTrampoline();
}

// Puts the cat on the line and runs a collision walk that records the
// landing targets under it.
void TFeloSprite::WalkLandingLine(int line) {
  Y = line;
  LeftHit = RightHit = TrampHit = false;
  TouchWalk();
}

// A head found by the last landing walk throws the cat up from the heads'
// line and is struck; the left one wins. Returns whether one did.
bool TFeloSprite::BounceOffAHead() {
  TMainForm& form = FormOf(*this);
  if (LeftHit) {
    Bounce(kHeadLine, LeftVX);
    if (form.LeftOya != nullptr) form.LeftOya->Hit(TPowerUp::None);
    return true;
  }
  if (RightHit) {
    Bounce(kHeadLine, RightVX);
    if (form.RightOya != nullptr) form.RightOya->Hit(TPowerUp::None);
    return true;
  }
  return false;
}

// Past the line 415 with nothing under it on the line 405 (possibly after
// bouncing off a head on the way): held on the trampoline's edge, saved by
// the bubble, or out.
void TFeloSprite::MissTheTrampoline() {
  const TTrampolineSprite* trampoline = FormOf(*this).Trampoline;
  const int a = Trunc(X) + kLandingPointX;
  if (trampoline != nullptr &&
      OverTrampoline(kCatHoldFrom, a, Trunc(trampoline->X), trampoline->Span)) {
    // Held at 405; the trampoline catches it in the next move.
    TrampHit = true;
    TrampVX = 0;
    return;
  }
  if (PowerUp == TPowerUp::Bubble) {
    // Thrown up with the speed the trampoline last gave.
    PowerUp = TPowerUp::None;
    Bounce(kTrampolineLine, TrampVX);
    RemoveBubble();
    return;
  }
  FallOut();
}

// The cat drops out of the field: fallen pictures in front of the group, and
// the carriers freeze when no other cat is left in play.
void TFeloSprite::FallOut() {
  TMainForm& form = FormOf(*this);
  State = TCatState::Fallen;
  Y = kFallOutLine;
  TakeAnimation(*this, PoseImage(TPose::Fallen));
  FrameLoop = true;
  FrameSpeed = 0.015;
  FramePos = 0;
  Tumbling = false;
  Timer = 0;
  PowerUp = TPowerUp::None;
  SetZ(kFrontZ);
  if (InPlay(form.Felo1) || InPlay(form.Felo2)) {
    form.PlaySound("onedead");
    return;
  }
  if (form.LeftOya != nullptr) form.LeftOya->Freeze();
  if (form.RightOya != nullptr) form.RightOya->Freeze();
  form.PlaySound("dead");
}

// Once the fallen cat's time is up: it goes if the other cat plays on,
// otherwise a life is lost. In stage clear it stays down until the field is
// reset.
void TFeloSprite::LieFallen() {
  TMainForm& form = FormOf(*this);
  if (Timer <= kWaitUnits || form.GameState == TGameState::Clear) return;
  if (InPlay(form.Felo1) || InPlay(form.Felo2)) {
    State = TCatState::Inactive;
    return;
  }
  if (form.LeftOya != nullptr) form.LeftOya->Hit(TPowerUp::Weight);
  if (form.RightOya != nullptr) form.RightOya->Hit(TPowerUp::Weight);
  --form.Lives;
  // Inside the move pass: game over waits for the end of the tick.
  if (form.Lives != 0)
    form.ResetRound();
  else
    form.NextState = TGameState::GameOver;
}

// [SECTION] The cat's touch

void TFeloSprite::Touch(TSprite* sprite, bool& /*done*/) {
  if (auto* balloon = dynamic_cast<TBalloonSprite*>(sprite))
    TouchBalloon(*balloon);
  else if (auto* cloud = dynamic_cast<TCloudSprite*>(sprite))
    TouchCloud(*cloud);
  else
    RecordLandingTarget(*this, *sprite, kCatWindows);
}

void TFeloSprite::TouchBalloon(TBalloonSprite& balloon) {
  // Even without contact: a cat that keeps near the balloons holds off the
  // clouds.
  FormOf(*this).CloudTimer = 0;
  const TRect mine = CatRect(*this);
  const TRect theirs = BalloonRect(balloon);
  if (!Meet(mine, theirs)) return;
  if (PopCount > 0) return;  // one balloon a move; the next waits
  PopAndScore(balloon);
  if (PowerUp == TPowerUp::Helmet) {
    PierceWithHelmet();
    return;
  }
  ThrowBack(mine, theirs);
}

void TFeloSprite::TouchCloud(TCloudSprite& cloud) {
  const TRect mine = CatRect(*this);
  const TRect theirs = CloudRect(cloud);
  if (!Meet(mine, theirs)) return;
  cloud.ShakeDir = cloud.Y > Y ? -1 : 1;
  cloud.Hit();
  ThrowBack(mine, theirs);
}

// Scores Color x 100 x the raised Combo. The multiplier shows the old Combo
// from the second balloon after a landing on, or doubled for every balloon
// while both cats play.
void TFeloSprite::PopAndScore(TBalloonSprite& balloon) {
  TMainForm& form = FormOf(*this);
  const bool both = InPlay(form.Felo1) && InPlay(form.Felo2);
  if (Combo > 1 || both) {
    TPointSprite* point = TSprite::Create<TPointSprite>(form.SpriteEngine.Root());
    point->X = balloon.X + 8;
    point->Y = balloon.Y + 8;
    point->Value = both ? Combo * 2 : Combo;
  }
  ++Combo;
  ++PopCount;
  balloon.Pop();
  form.Score += balloon.Color * 100 * Combo;
}

// The helmet pierces: the cat flies on through the balloon with a turn; the
// last hit takes the helmet from every cat in play, without points.
void TFeloSprite::PierceWithHelmet() {
  --HelmetHits;
  if (HelmetHits > 0) {
    StartTumble();
    return;
  }
  TTrampolineSprite* trampoline = FormOf(*this).Trampoline;
  if (trampoline != nullptr) trampoline->SetPowerUp(TPowerUp::None, 0);
}

void TFeloSprite::ThrowBack(const TRect& mine, const TRect& theirs) {
  const int stage = FormOf(*this).Stage;
  VX = ThrowBackVX(mine.Left - theirs.Left, stage);
  VY = ThrowBackVY(VY, stage);
  if (VX >= kTumbleVX || VX <= -kTumbleVX) {
    StartTumble();
  } else {
    // A tumble under way runs on, drawn with the flying set.
    SetSheet(PoseImage(TPose::Flying));
  }
}

// [SECTION] The cat's drawing and dump

void TFeloSprite::Render() {
  if (State == TCatState::Inactive) return;
  if (Tumbling && State == TCatState::InPlay) {
    // The tumbling set is drawn at a fixed offset, whatever the box.
    if (Sheet == nullptr) return;
    Sheet->Draw(*Root()->Surface(), Trunc(X) - 4, Trunc(Y) + 8, Trunc(FramePos));
    return;
  }
  TImageSprite::Render();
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
  // Before PowerUp is cleared: a helmeted cat turns in its helmet.
  cat->StartTumble();
  cat->RemoveBubble();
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
