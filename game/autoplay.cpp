#include "game/autoplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"

namespace felohop {

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// Where a falling body meets the landing lines: its x in the first move that
// ends at or below y 373 and in the first that ends at or below 405, and how
// many moves from now that is. Walls as the cat and the items have them.
struct TLanding {
  int Moves373 = 0;
  int A373 = 0;  // trunc(X) + 8, the landing tests' own measure
  int Moves405 = 0;
  int A405 = 0;
};

std::optional<TLanding> PredictLanding(double x, double y, double vx, double vy, double ay) {
  std::optional<TLanding> result;
  TLanding landing;
  bool past373 = false;
  for (int move = 1; move <= 400; ++move) {
    x += vx;
    y += vy;
    vy += ay;
    TurnAtWalls(x, vx);
    if (vy <= 0) continue;
    if (!past373 && y >= kHeadLine) {
      past373 = true;
      landing.Moves373 = move;
      landing.A373 = Trunc(x) + kLandingPointX;
    }
    if (y >= kTrampolineLine) {
      landing.Moves405 = move;
      landing.A405 = Trunc(x) + kLandingPointX;
      result = landing;
      break;
    }
  }
  return result;
}

// The right carrier's place relative to the left one.
int RightOyaDX(int span) { return span > kSpan ? kRightOyaWideDX : kRightOyaDX; }

// The left carrier's x that puts the point a between the carriers' heads,
// over the middle of the free part of the trampoline: halfway between the
// end of the left head's window and the start of the right one's (54 pixels
// right of the left carrier, 70 with the wide trampoline).
int CarrierFor(int a, int span) {
  const int freeFrom = kCatWindows.Left.To;
  const int freeTo = RightOyaDX(span) + kCatWindows.Right.From;
  return a - (freeFrom + freeTo) / 2;
}

// Whether an item at a would touch the group with the left carrier at b:
// the items' head windows with one pixel to spare on either side.
bool Touches(int a, int b, int span) {
  return a > b + kItemWindows.Left.From - 1 && a < b + RightOyaDX(span) + kItemWindows.Right.To + 1;
}

// The left carrier's x just clear of a weight at a (Touches is false there)
// on the nearer side that the field allows; `target` when neither side fits.
int DodgeWeight(int a, int target, int span) {
  const int leftOf = a - (RightOyaDX(span) + kItemWindows.Right.To + 1);
  const int rightOf = a - (kItemWindows.Left.From - 1);
  const bool leftFits = leftOf >= 0;
  const bool rightFits = rightOf <= kPointerLimitX - span;
  if (leftFits && (!rightFits || target - leftOf < rightOf - target)) return leftOf;
  if (rightFits) return rightOf;
  return target;
}

// The landing of the cat that comes down first, if one is in play.
std::optional<TLanding> FirstCatDown(const TMainForm& form) {
  std::optional<TLanding> first;
  for (const TFeloSprite* felo : {form.Felo1, form.Felo2}) {
    if (!InPlay(felo)) continue;
    auto landing = PredictLanding(felo->X, felo->Y, felo->VX, felo->VY, felo->AY);
    if (landing && (!first || landing->Moves373 < first->Moves373)) first = landing;
  }
  return first;
}

// Items whose contact test runs in the coming move: dodge a weight, catch
// anything else. Returns the target for the left carrier.
int MeetItems(const TMainForm& form, int target, int span) {
  for (int i = 0; i < form.SpriteEngine.Count(); ++i) {
    const auto* item = dynamic_cast<const TItemSprite*>(form.SpriteEngine.Items(i));
    if (item == nullptr || item->Landed || item->Doomed) continue;
    if (item->Kind == TPowerUp::Weight && item->Bounces > 1) continue;  // falls through everything
    if (item->Y + item->VY < kTrampolineLine || item->VY + item->AY <= 0) continue;
    const int a = Trunc(item->X + item->VX) + kLandingPointX;
    if (item->Kind != TPowerUp::Weight)
      target = CarrierFor(a, span);
    else if (Touches(a, target, span))
      target = DodgeWeight(a, target, span);
  }
  return target;
}

}  // namespace

TAutoPlayer::TAction TAutoPlayer::Next(const TMainForm& form, int pointerY) {
  switch (form.GameState) {
    case TGameState::Title:     // start a game, then give it time to begin
    case TGameState::GameOver:  // back to the title after a short look
      return ClickWhenReady();
    case TGameState::Play:
      wait_ = 30;
      return Steer(form, pointerY);
    case TGameState::None:
    case TGameState::Clear:
      break;
  }
  return {};
}

TAutoPlayer::TAction TAutoPlayer::ClickWhenReady() {
  TAction action;
  if (wait_ > 0) {
    --wait_;
    return action;
  }
  action.Click = true;
  wait_ = 30;
  return action;
}

TAutoPlayer::TAction TAutoPlayer::Steer(const TMainForm& form, int pointerY) {
  TAction action;
  if (form.Trampoline == nullptr || !form.Steerable()) return action;
  const std::optional<TLanding> cat = FirstCatDown(form);
  if (!cat) return action;
  const int span = form.Trampoline->Span;
  int target = CarrierFor((cat->A373 + cat->A405) / 2, span);
  // The items wait while the cat needs the trampoline first.
  if (cat->Moves373 > 2) target = MeetItems(form, target, span);
  target = std::clamp(target, 0, kPointerLimitX - span);
  const int current = Trunc(form.LeftOya->X);
  if (target == current) return action;
  action.Move = true;
  action.X = std::clamp(form.LastMouseX + (target - current), 0, 639);
  action.Y = pointerY;
  return action;
}

}  // namespace felohop
