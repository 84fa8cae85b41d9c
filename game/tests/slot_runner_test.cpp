// The slot runner as the window, the replay runner and the tests drive it:
// which steps make a slot, what its listeners hear, and where a slot's
// events go.
#include "game/slot_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::TShellHarness;
using TKind = TInputEvent::TKind;
using TStill = TSlotRunner::TStillSlots;

TInputEvent Event(TKind kind) {
  TInputEvent event;
  event.Kind = kind;
  return event;
}

TInputEvent Key(TKind kind, TKey key) {
  TInputEvent event = Event(kind);
  event.Key = key;
  return event;
}

// What the listeners heard, one word each: "e3" an event stamped with slot
// 3, "t3" slot 3 ticked, "p3" slot 3 stood still.
class THeard : public ISlotListener {
 public:
  std::string Words;
  void EventDelivered(const TInputEvent& event) override {
    Words += "e" + std::to_string(event.Tick) + " ";
  }
  void SlotEnded(long slot, bool ticked, const TMainForm& /*form*/) override {
    Words += (ticked ? "t" : "p") + std::to_string(slot) + " ";
  }
};

struct TSlotsCase {
  const char* Name;
  TStill StillSlots;
  std::vector<std::vector<TInputEvent>> Turns;  // the events before each Step
  std::string Outcomes;                         // one letter a Step: Ticked, Paused, Idle, Closed
  std::string Heard;
  long NextSlot;
};
void PrintTo(const TSlotsCase& c, std::ostream* os) { *os << c.Name; }

class SlotRunnerSlots : public ::testing::TestWithParam<TSlotsCase> {};

TEST_P(SlotRunnerSlots, CountsTheSlotsTheirListenersHear) {
  const TSlotsCase& c = GetParam();
  TShellHarness h;
  h.Start();
  TSlotRunner runner(*h.Form, c.StillSlots);
  THeard heard;
  runner.AddListener(&heard);
  std::string outcomes;
  for (const std::vector<TInputEvent>& turn : c.Turns)
    outcomes += "TPIC"[static_cast<int>(runner.RunSlot(turn))];
  EXPECT_EQ(outcomes, c.Outcomes);
  EXPECT_EQ(heard.Words, c.Heard);
  EXPECT_EQ(runner.Slot(), c.NextSlot);
}

const TInputEvent kOff = Event(TKind::Deactivate);
const TInputEvent kOn = Event(TKind::Activate);
const TInputEvent kClick = Event(TKind::Click);
const TInputEvent kEscape = Key(TKind::Down, TKey::Escape);

INSTANTIATE_TEST_SUITE_P(Cases, SlotRunnerSlots,
                         ::testing::Values(
                             // The window waits while paused: only a turn with events is a slot,
                             // and the turn that brings the focus back ticks.
                             TSlotsCase{"WindowCountsAStillSlotOnlyWithInput",
                                        TStill::OnlyWithInput,
                                        {{}, {kOff}, {}, {kClick}, {kOn}, {}},
                                        "TPIPTT",
                                        "t1 e2 p2 e3 p3 e4 t4 t5 ",
                                        6},
                             // A replay counts every slot, so that slot T is tick T.
                             TSlotsCase{"ReplayCountsEveryStillSlot",
                                        TStill::Every,
                                        {{}, {kOff}, {}, {kClick}, {kOn}, {}},
                                        "TPPPTT",
                                        "t1 e2 p2 p3 e4 p4 e5 t5 t6 ",
                                        7},
                             // Esc closes at once: the rest of the slot's events are not
                             // delivered, and no slot ends any more.
                             TSlotsCase{"EscapeClosesBeforeTheRestOfItsSlot",
                                        TStill::Every,
                                        {{}, {kEscape, kClick}, {kClick}},
                                        "TCC",
                                        "t1 e2 ",
                                        2}),
                         [](const ::testing::TestParamInfo<TSlotsCase>& c) {
                           return std::string(c.param.Name);
                         });

// Alt is held from its own events: Return switches full screen only while
// it is down.
TEST(SlotRunnerKeys, ReturnSwitchesFullScreenOnlyWithAltHeld) {
  TShellHarness h;
  h.Start();
  TSlotRunner runner(*h.Form);
  ASSERT_TRUE(h.Form->FullScreen);
  runner.RunSlot(std::vector{Key(TKind::Down, TKey::Return), Key(TKind::Up, TKey::Return)});
  EXPECT_TRUE(h.Form->FullScreen);
  runner.RunSlot(std::vector{Key(TKind::Down, TKey::Alt), Key(TKind::Down, TKey::Return)});
  EXPECT_TRUE(runner.AltHeld());
  EXPECT_FALSE(h.Form->FullScreen);
  runner.RunSlot(std::vector{Key(TKind::Up, TKey::Return), Key(TKind::Up, TKey::Alt),
                             Key(TKind::Down, TKey::Return)});
  EXPECT_FALSE(runner.AltHeld());
  EXPECT_FALSE(h.Form->FullScreen);
}

// A controller's first button starts a game on the title as Z does; its
// d-pad walks the carriers as the arrow keys do.
TEST(SlotRunnerKeys, PadButtonStartsAGameAndPadSteers) {
  TShellHarness h;
  h.Start();
  TSlotRunner runner(*h.Form);
  TInputEvent press = Event(TKind::PadDown);
  press.Pad = TPad::Button;
  runner.RunSlot(std::vector{press});
  runner.Step();
  ASSERT_EQ(h.Form->GameState, TGameState::Play);
  for (int i = 0; i < 200 && !h.Form->Steerable(); ++i) runner.Step();
  ASSERT_TRUE(h.Form->Steerable());
  const double x = h.Form->LeftOya->X;
  TInputEvent left = Event(TKind::PadDown);
  left.Pad = TPad::Left;
  runner.RunSlot(std::vector{left});
  EXPECT_EQ(h.Form->LeftOya->X, x - TSteering::kKeyStartSpeed);
}

}  // namespace
}  // namespace felohop
