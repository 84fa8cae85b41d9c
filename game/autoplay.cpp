#include "game/autoplay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"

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

// The left carrier's x that puts the point a between the carriers' heads,
// over the middle of the free part of the trampoline.
int CarrierFor(int a, int span) { return a - (span > kSpan ? 70 : 54); }

// Whether an item at a would touch the group with the left carrier at b:
// the items' head windows with one pixel to spare on either side.
bool Touches(int a, int b, int span) {
  const int rightX = b + (span > kSpan ? kRightOyaWideDX : kRightOyaDX);
  return a > b + kItemWindows.Left.From - 1 && a < rightX + kItemWindows.Right.To + 1;
}

}  // namespace

TAutoPlayer::TAction TAutoPlayer::Next(const TMainForm& form, int pointerX, int pointerY) {
  TAction action;
  switch (form.GameState) {
    case TGameState::Title:     // start a game, then give it time to begin
    case TGameState::GameOver:  // back to the title after a short look
      if (wait_ > 0) {
        --wait_;
        return action;
      }
      action.Click = true;
      wait_ = 30;
      return action;
    case TGameState::Play:
      break;
    case TGameState::None:
    case TGameState::Clear:
      return action;
  }
  wait_ = 30;

  const TLeftOyaSprite* left = form.LeftOya;
  const TTrampolineSprite* tramp = form.Trampoline;
  if (left == nullptr || tramp == nullptr) return action;
  if (left->State != TOyaState::Walking && left->State != TOyaState::Struck &&
      left->State != TOyaState::NoCatLeft)
    return action;
  const int span = tramp->Span;
  const int current = Trunc(left->X);

  // The cat that comes down first.
  std::optional<TLanding> cat;
  for (const TFeloSprite* felo : {form.Felo1, form.Felo2}) {
    if (!InPlay(felo)) continue;
    auto landing = PredictLanding(felo->X, felo->Y, felo->VX, felo->VY, felo->AY);
    if (landing && (!cat || landing->Moves373 < cat->Moves373)) cat = landing;
  }
  if (!cat) return action;
  int target = CarrierFor((cat->A373 + cat->A405) / 2, span);

  // Items whose contact test runs in the coming move: dodge a weight, catch
  // anything else, unless the cat needs the trampoline first.
  if (cat->Moves373 > 2) {
    for (int i = 0; i < form.SpriteEngine.Count(); ++i) {
      const auto* item = dynamic_cast<const TItemSprite*>(form.SpriteEngine.Items(i));
      if (item == nullptr || item->Landed || item->Doomed) continue;
      if (item->Kind == TPowerUp::Weight && item->Bounces > 1)
        continue;  // falls through everything
      if (item->Y + item->VY < kTrampolineLine || item->VY + item->AY <= 0) continue;
      const int a = Trunc(item->X + item->VX) + kLandingPointX;
      if (item->Kind == TPowerUp::Weight) {
        if (Touches(a, target, span)) {
          // Just clear of the group on the nearer side that the field allows.
          const int leftOf = a - (span > kSpan ? 151 : 119);
          const int rightOf = a + 9;
          const bool leftFits = leftOf >= 0;
          const bool rightFits = rightOf <= kPointerLimitX - span;
          if (leftFits && (!rightFits || target - leftOf < rightOf - target))
            target = leftOf;
          else if (rightFits)
            target = rightOf;
        }
      } else {
        target = CarrierFor(a, span);
      }
    }
  }

  target = std::clamp(target, 0, kPointerLimitX - span);
  if (target == current) return action;
  action.Move = true;
  action.X = std::clamp(form.LastMouseX + (target - current), 0, 639);
  action.Y = pointerY;
  (void)pointerX;
  return action;
}

}  // namespace felohop
