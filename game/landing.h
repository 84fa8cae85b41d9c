// What a falling cat or item records when its collision walk finds it
// touching the trampoline or a carrier: which target it is over and the
// horizontal speed that target gives. The body clears its flags before each
// landing walk; nothing is cleared here.
#pragma once

#include <cmath>

#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/rules.h"

namespace felohop {

// TBody is TFeloSprite or TItemSprite: both carry VX, VY and the flags
// TrampHit, LeftHit, RightHit with the speeds TrampVX, LeftVX, RightVX.
template <typename TBody>
void RecordLandingTarget(TBody& body, TSprite& target, const TLandingWindows& windows) {
  if (body.VY <= 0) return;  // only a falling body lands
  TMainForm& form = FormOf(body);
  const int a = static_cast<int>(std::trunc(body.X)) + kLandingPointX;
  const int b = static_cast<int>(std::trunc(target.AbsX()));
  if (&target == form.Trampoline) {
    if (OverTrampoline(windows.TrampolineFrom, a, b, form.Trampoline->Span)) {
      body.TrampHit = true;
      body.TrampVX = 0;  // keep the body's own speed
      // Straight down, the trampoline nudges it -1, 0 or 1.
      if (body.VX == 0) body.TrampVX = form.Random(3) - 1;
    }
  } else if (&target == form.LeftOya) {
    if (OverHead(windows.Left, a, b)) {
      body.LeftHit = true;
      body.LeftVX = HeadVX(windows.Left, a, b);
    }
  } else if (&target == form.RightOya) {
    if (OverHead(windows.Right, a, b)) {
      body.RightHit = true;
      body.RightVX = HeadVX(windows.Right, a, b);
    }
  }
}

}  // namespace felohop
