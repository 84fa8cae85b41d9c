// Which left-button presses and releases of the window become a click on the
// display (button 1): only a press on the active game after it has shown a
// frame, so that the click that brings the window to the front never starts
// a game on a title the player has not seen. Fingers, where SDL makes no
// mouse of them (the browser's page): a tap is that click, a drag is no
// click and moves the pointer by its motion.
#include "app/event_pump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/asset_lists.h"
#include "game/fhMain.h"
#include "game/slot_runner.h"
#include "platform/headless/headless.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"

namespace felohop {
namespace {

enum class TStep {
  Down,
  Up,
  RightDown,
  RightUp,
  FocusLost,
  FocusGained,
  Frame,
  Touch,       // the first finger down
  Nudge,       // it moves 1/200 of the window's width (3.2 display pixels)
  Drag,        // it moves 1/20 of the window's width (32 display pixels)
  Lift,        // it is lifted
  OtherTouch,  // a second finger down
  OtherLift,   // the second finger lifted
};

struct TClickCase {
  const char* Name;
  std::vector<TStep> Steps;
  bool Click;
};

SDL_Event Event(TStep step) {
  SDL_Event event{};
  switch (step) {
    case TStep::Down:
    case TStep::Up:
    case TStep::RightDown:
    case TStep::RightUp:
      event.type =
          step == TStep::Down || step == TStep::RightDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.button =
          step == TStep::Down || step == TStep::Up ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
      break;
    case TStep::FocusLost:
    case TStep::FocusGained:
      event.type = SDL_WINDOWEVENT;
      event.window.event =
          step == TStep::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case TStep::Frame:
      break;
    case TStep::Touch:
    case TStep::OtherTouch:
      event.type = SDL_FINGERDOWN;
      event.tfinger.fingerId = step == TStep::Touch ? 1 : 2;
      break;
    case TStep::Nudge:
    case TStep::Drag:
      event.type = SDL_FINGERMOTION;
      event.tfinger.fingerId = 1;
      event.tfinger.dx = step == TStep::Nudge ? 0.005F : 0.05F;
      break;
    case TStep::Lift:
    case TStep::OtherLift:
      event.type = SDL_FINGERUP;
      event.tfinger.fingerId = step == TStep::Lift ? 1 : 2;
      break;
  }
  return event;
}

// A game whose window is never made (the display and the sound are never
// started), fed with the steps; the steps' click in button 1, and the
// display's pointer.
struct TPumpedGame {
  explicit TPumpedGame(const std::vector<TStep>& steps) {
    for (TStep step : steps) {
      if (step == TStep::Frame)
        pump.FrameShown();
      else
        pump.Handle(Event(step));
    }
  }
  const TAssetLists assets = MakeBlankAssetLists();
  TSdlDisplay display;
  TSdlSound sound;
  THeadlessSystem system;
  TMemoryScoreFile scores;
  TMainForm form{display, sound, system, scores, assets};
  TSlotRunner slots{form, TSlotRunner::TStillSlots::OnlyWithInput,
                    TSlotRunner::TPointer::AlreadyThere};
  TEventPump pump{form, display, sound, slots, /*scripted=*/false};
};

// SDL makes no mouse of the fingers while it lives, as in the browser's page.
class FingersAlone {
 public:
  FingersAlone() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }
  ~FingersAlone() { SDL_ResetHint(SDL_HINT_TOUCH_MOUSE_EVENTS); }
  FingersAlone(const FingersAlone&) = delete;
  FingersAlone& operator=(const FingersAlone&) = delete;
};

class FocusClick : public testing::TestWithParam<TClickCase> {};

TEST_P(FocusClick, OnlyAPressOnAShownActiveFrameClicks) {
  const TPumpedGame game(GetParam().Steps);
  EXPECT_EQ(game.form.DXInput.Button1(), GetParam().Click);
}

using enum TStep;
INSTANTIATE_TEST_SUITE_P(
    Steps, FocusClick,
    testing::Values(
        TClickCase{"OnTheShownTitle", {Frame, Down, Up}, true},
        TClickCase{"BeforeTheFirstFrame", {Down, Up, Frame}, false},
        TClickCase{"PressBeforeTheFirstFrame", {Down, Frame, Up}, false},
        TClickCase{"RightButton", {Frame, RightDown, RightUp}, false},
        TClickCase{"ThatBringsTheWindowBack", {Frame, FocusLost, Down, FocusGained, Up}, false},
        TClickCase{"JustAfterTheFocusCame", {Frame, FocusLost, FocusGained, Down, Up}, false},
        TClickCase{
            "PressedBeforeTheFocusWent", {Frame, Down, FocusLost, FocusGained, Frame, Up}, false},
        TClickCase{
            "AfterAFrameOfTheActiveGame", {Frame, FocusLost, FocusGained, Frame, Down, Up}, true},
        TClickCase{"WhileInactive", {Frame, FocusLost, Frame, Down, Up}, false}),
    [](const testing::TestParamInfo<TClickCase>& c) { return std::string(c.param.Name); });

class FingerTap : public testing::TestWithParam<TClickCase> {};

TEST_P(FingerTap, OnlyATapOnAShownActiveFrameClicks) {
  const FingersAlone fingers;
  const TPumpedGame game(GetParam().Steps);
  EXPECT_EQ(game.form.DXInput.Button1(), GetParam().Click);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FingerTap,
    testing::Values(
        TClickCase{"OnTheShownTitle", {Frame, Touch, Lift}, true},
        TClickCase{"ThatMovedALittle", {Frame, Touch, Nudge, Nudge, Lift}, true},
        TClickCase{"ThatWasADrag", {Frame, Touch, Nudge, Drag, Lift}, false},
        TClickCase{"BeforeTheFirstFrame", {Touch, Lift, Frame}, false},
        TClickCase{"ThatBringsTheWindowBack", {Frame, FocusLost, Touch, FocusGained, Lift}, false},
        TClickCase{"OfASecondFinger", {Frame, Touch, Drag, OtherTouch, OtherLift}, false},
        TClickCase{"OfTheFirstAfterASecond", {Frame, Touch, OtherTouch, OtherLift, Lift}, true}),
    [](const testing::TestParamInfo<TClickCase>& c) { return std::string(c.param.Name); });

TEST(Fingers, ADragMovesThePointerByItsMotionWhereverItStarts) {
  const FingersAlone fingers;
  // Two drags of 1/20 of the window (640 display pixels wide without one);
  // the second finger's steps move nothing.
  const TPumpedGame game({Frame, Touch, Drag, OtherTouch, Drag, OtherLift, Lift});
  EXPECT_EQ(game.display.PointerX(), 320 + 2 * 32);
  EXPECT_FALSE(game.form.DXInput.Button1());
}

TEST(Fingers, AreLeftToSdlWhereItMakesMouseEventsOfThem) {
  const TPumpedGame game({Frame, Touch, Drag, Lift});
  EXPECT_EQ(game.display.PointerX(), 320);
  EXPECT_FALSE(game.form.DXInput.Button1());
}

}  // namespace
}  // namespace felohop
