#include "game/fhBalloon.h"

#include <algorithm>
#include <cmath>

#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/landing.h"
#include "game/layouts/path_follow.h"

namespace felohop {

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

bool AnyCatInPlay(const TMainForm& form) { return InPlay(form.Felo1) || InPlay(form.Felo2); }

// An item's picture is FeloData's entry at its Kind plus this ("ibubble" at 21
// to "16t" at 25).
constexpr int kItemPictureBase = 20;
// A weight in a balloon popped at this height or lower on the field is lost.
constexpr int kWeightLostFromY = 200;
// Points a caught item pays per bounce, and what a weight on the trampoline costs.
constexpr int32_t kCatchPoints = 1000;
constexpr int32_t kWeightPenalty = 5000;

// Vertical wobble of a struck cloud by Shake 0..4, times ShakeDir.
constexpr int kCloudShakeOffsets[5] = {0, 1, -1, 2, -2};

}  // namespace

// [SECTION] Balloons

void TBalloonSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  if (State == TBalloonState::InPlay) {
    if (VX == 0 && VY == 0) return;  // a still balloon never reads its path
    TPathState s{X, Y, VX, VY, Step};
    FollowPath(FormOf(*this).RoundLists[Path], s);
    X = s.X;
    Y = s.Y;
    VX = s.VX;
    VY = s.VY;
    Step = s.Step;
  } else if (State == TBalloonState::Bursting) {
    if (FrameSpeed == 0) Kill();
  }
}

void TBalloonSprite::Burst(bool hit) {
  if (!hit) return;
  TMainForm& form = FormOf(*this);
  form.PlaySound("Explosion");
  State = TBalloonState::Bursting;
  // A weight popped low on the field is lost with its balloon.
  if (ItemKind != TPowerUp::None && (ItemKind != TPowerUp::Weight || Trunc(Y) < kWeightLostFromY)) {
    TItemSprite* item = TSprite::Create<TItemSprite>(&form.SpriteEngine);
    item->SetSheet(form.FeloData[Number(ItemKind) + kItemPictureBase]);
    item->Kind = ItemKind;
    item->X = X + 4;
    item->Y = Y + 4;
    item->VX = 0;
    item->VY = 0;
    item->AY = 1.0;
  }
  const TPictureItem& bursting = form.BalloonData[Color + 4];
  SetSheet(bursting);
  X -= 5;
  Y -= 8;
  FrameCount = bursting.PatternTotal();
  FrameLoop = false;
  FrameSpeed = 0.1;
  FramePos = 0;
}

void TBalloonSprite::Pop() {
  Touchable = false;
  Burst(true);
  auto& list = FormOf(*this).BalloonList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TBalloonSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Double("VX", VX);
  out.Double("VY", VY);
  out.Int("Color", Color);
  out.Int("State", Number(State));
  out.Int("Step", Step);
  out.Int("Path", Path);
  out.Int("ItemKind", Number(ItemKind));
}

// [SECTION] Clouds

TCloudSprite::TCloudSprite(TSprite* parent) : TImageSprite(parent) {
  const TPictureItem& picture = FormOf(*this).BalloonData.Find("cloud");
  SetSheet(picture);
  SetZ(kFlyingZ);
  FrameCount = picture.PatternTotal();
}

void TCloudSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  auto halfStep = [this] {
    X += VX;
    if (X > 641) X = -64;
    if (X < -65) X = 640;
  };
  halfStep();
  if (Shake > 0) {
    // Wobbling at half speed; collidable again once it settles.
    --Shake;
    if (Shake == 0) Touchable = true;
    return;
  }
  halfStep();
}

void TCloudSprite::Render() {
  if (Shake >= 5 || Sheet == nullptr) return;
  Sheet->Draw(*Root()->Surface(), Trunc(X), Trunc(Y) + kCloudShakeOffsets[Shake] * ShakeDir,
              Trunc(FramePos));
}

void TCloudSprite::Hit() {
  Touchable = false;
  if (FramePos == 3) {
    Kill();
    auto& list = FormOf(*this).CloudList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    return;
  }
  FramePos += 1;
  Shake = 5;
}

void TCloudSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("Shake", Shake);
  out.Double("VX", VX);
  out.Int("ShakeDir", ShakeDir);
}

// [SECTION] Items

TItemSprite::TItemSprite(TSprite* parent) : TImageSprite(parent) { SetZ(kFlyingZ); }

void TItemSprite::Touch(TSprite* sprite, bool& /*done*/) {
  RecordLandingTarget(*this, *sprite, kItemWindows);
}

void TItemSprite::Bounce(int y, int vx) {
  if (VY <= 0) return;
  Y = y;
  VY = -VY - 10;
  if (vx != 0) VX = vx;
  if (VY < -20) VY = -20;
  if (Kind == TPowerUp::Weight) VY = -10;
  AY = 1.0;
  FormOf(*this).PlaySound("pop");
}

// A landed item lies in front of the group until it goes.
void TItemSprite::Land() {
  Y = kGroundLine;
  SetZ(kFrontZ);
  Landed = true;
  Timer = 0;
}

void TItemSprite::Advance(int moveUnits) {
  TImageSprite::Advance(moveUnits);
  if (Landed) {
    if (Timer > kLingerUnits) Kill();
  } else {
    Fall();
  }
  Timer += moveUnits;
}

void TItemSprite::Fall() {
  X += VX;
  Y += VY;
  VY += AY;
  TurnAtWalls(X, VX);
  if (VY <= 0) return;
  if (!AnyCatInPlay(FormOf(*this))) {
    // With nobody to catch it, it falls to the ground.
    if (Y > kGroundLine) Land();
  } else if (Kind == TPowerUp::Weight && Bounces > 1) {
    // A spent weight falls through everything.
    if (Y > kGroundLine) Kill();
  } else if (Y >= kTrampolineLine) {
    TestContact();
  }
}

// On the line 405: a carrier's head throws it up, the trampoline catches it
// (or is crushed by a weight), or it falls on.
void TItemSprite::TestContact() {
  TMainForm& form = FormOf(*this);
  const double s = Y;
  Y = kTrampolineLine;
  TrampHit = LeftHit = RightHit = false;
  TouchWalk();
  auto offHead = [&](auto* carrier, int vx) {
    if (Kind == TPowerUp::Weight) form.PlaySound("16t");
    Bounce(kItemHeadLine, vx);
    if (carrier != nullptr) carrier->Hit(Kind);  // a weight crushes it
    ++Bounces;
  };
  if (LeftHit) {
    offHead(form.LeftOya, LeftVX);
  } else if (RightHit) {
    offHead(form.RightOya, RightVX);
  } else if (TrampHit) {
    Y = kGroundLine;
    SetZ(kFrontZ);
    if (Kind == TPowerUp::Weight)
      CrushTheGroup();
    else
      Catch();
    ++Bounces;
  } else {
    Y = s;
    if (s > kGroundLine) Land();
  }
}

// A weight on the trampoline flies up at -10, crushes both carriers and costs
// points; with Bounces above 1 it then falls through everything.
void TItemSprite::CrushTheGroup() {
  TMainForm& form = FormOf(*this);
  form.PlaySound("16t");
  Bounce(kGroundLine, TrampVX);
  if (form.Trampoline != nullptr) form.Trampoline->Bounce(TPowerUp::Weight);
  form.Score -= kWeightPenalty;
}

// Caught: 1000 points times Bounces, which doubles when the kind is already
// held (and the trampoline doubles the points once more then); a multiplier
// shows for a held kind or after a bounce off a head.
void TItemSprite::Catch() {
  TMainForm& form = FormOf(*this);
  const int b = Bounces;
  FrameCount = 2;
  FramePos = 1;  // the caught pattern
  const bool held = form.Trampoline != nullptr && form.Trampoline->PowerUp == Kind;
  if (held || b > 1) {
    TPointSprite* point = TSprite::Create<TPointSprite>(&form.SpriteEngine);
    point->X = Trunc(X) + 4;
    point->Y = Trunc(Y) - 12;
    if (held) Bounces = 2 * b;
    point->Value = Bounces;
  }
  if (form.Trampoline != nullptr) form.Trampoline->SetPowerUp(Kind, Bounces * kCatchPoints);
  form.PlaySound("key");
  Landed = true;
  Timer = 0;
}

void TItemSprite::DumpFields(TFieldWriter& out) const {
  TImageSprite::DumpFields(out);
  out.Int("Timer", Timer);
  out.Double("VX", VX);
  out.Double("VY", VY);
  out.Double("AY", AY);
  out.Int("Kind", Number(Kind));
  out.Bool("Landed", Landed);
  out.Bool("TrampHit", TrampHit);
  out.Bool("LeftHit", LeftHit);
  out.Bool("RightHit", RightHit);
  out.Int("LeftVX", LeftVX);
  out.Int("RightVX", RightVX);
  out.Int("TrampVX", TrampVX);
  out.Int("Bounces", Bounces);
}

}  // namespace felohop
