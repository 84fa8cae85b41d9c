#include "app/frame_step.h"

#include "game/autoplay.h"
#include "game/fhMain.h"
#include "game/steering.h"

namespace felohop {

void StepFrame(TMainForm& form, TAutoPlayer* autoPlayer, TSteering* steering) {
  if (!form.TimerEnabled()) return;
  if (autoPlayer != nullptr) {
    IDisplay& display = form.Display();
    const TAutoPlayer::TAction action =
        autoPlayer->Next(form, display.PointerX(), display.PointerY());
    // Through the same path as the player's own mouse: the pointer goes
    // there, then the form hears of the move.
    if (action.Move) {
      display.SetPointerPos(action.X, action.Y);
      form.DXDrawMouseMove(action.X, action.Y);
    }
    if (action.Click) form.DXDrawClick();
  }
  if (steering != nullptr) steering->Step(form);
  form.DXTimerTimer();
}

}  // namespace felohop
