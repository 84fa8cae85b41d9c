// Which left-button presses and releases of the window become a click on the
// display (button 1): only a press on the active game after it has shown a
// frame, so that the click that brings the window to the front never starts
// a game on a title the player has not seen.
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

enum class TStep { Down, Up, RightDown, RightUp, FocusLost, FocusGained, Frame };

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
  }
  return event;
}

class FocusClick : public testing::TestWithParam<TClickCase> {};

TEST_P(FocusClick, OnlyAPressOnAShownActiveFrameClicks) {
  // No window is made: the display and the sound are never started.
  const TAssetLists assets = MakeBlankAssetLists();
  TSdlDisplay display;
  TSdlSound sound;
  THeadlessSystem system;
  TMemoryScoreFile scores;
  TMainForm form(display, sound, system, scores, assets);
  TSlotRunner slots(form, TSlotRunner::TStillSlots::OnlyWithInput,
                    TSlotRunner::TPointer::AlreadyThere);
  TEventPump pump(form, display, sound, slots, /*scripted=*/false);
  for (TStep step : GetParam().Steps) {
    if (step == TStep::Frame)
      pump.FrameShown();
    else
      pump.Handle(Event(step));
  }
  EXPECT_EQ(form.DXInput.Button1(), GetParam().Click);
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

}  // namespace
}  // namespace felohop
