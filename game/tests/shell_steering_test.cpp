/*
 * Checks how pointer movement steers the carriers and their trampoline. Each steering case starts
 * a game, overwrites states and positions, sends one mouse move and compares the group's place,
 * the stored reference LastMouseX and the pointer itself. Movement is the difference between the
 * new x and the reference, so both matter in each case. The last two tests cover a move on the
 * title, where there are no carriers, and the centring of the pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/fhFelo.h"
#include "game/fhOya.h"
#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::TShellHarness;
using O = TOyaState;
using G = TGameState;
using C = TCatState;

// Sets up one mouse move, with the states that decide whether the group may follow it and the two
// places expected afterwards.
struct TSteeringCase {
  std::string Name;
  TOyaState Carrier;  // the left carrier's
  TGameState Game;
  TCatState Cat1;
  TCatState Cat2;
  // Width taken into account at the right limit: a wider trampoline has to stop further left.
  int Span;
  double StartX;
  int LastMouseX;
  int MoveX;
  bool FullScreen;
  // StartX plus the movement, cut to a whole number and kept from 0 to 587 minus Span; StartX
  // itself where steering is not allowed.
  double ExpectedX;
  // Follows the pointer even when the group stands still, so that movement made meanwhile is not
  // added up and applied later.
  int ExpectedLastMouseX;
};

class ShellSteering : public ::testing::TestWithParam<TSteeringCase> {};

TEST_P(ShellSteering, MovesTheGroupByThePointersMovement) {
  const TSteeringCase& c = GetParam();
  TShellHarness h;
  h.Start();
  h.StartGame();
  TMainForm& f = *h.Form;
  // The form starts in full screen, so a window case switches with Alt and Enter first.
  if (!c.FullScreen) f.FormKeyDown(TKey::Return, true);
  ASSERT_EQ(f.FullScreen, c.FullScreen);
  f.LeftOya->State = c.Carrier;
  f.GameState = c.Game;
  f.Felo1->State = c.Cat1;
  f.Felo2->State = c.Cat2;
  f.Trampoline->Span = c.Span;
  f.LeftOya->X = c.StartX;
  // The trampoline parts get different distances, 25 and 26, so the checks show that the whole
  // group moves by the same amount.
  f.Trampoline->X = c.StartX + 25;
  f.TrampolineBack->X = c.StartX + 26;
  f.LastMouseX = c.LastMouseX;
  // Puts the display's pointer where the event says it is; afterwards it reads MoveX if left alone
  // and 587 if pinned.
  h.Display.MovePointer(c.MoveX, 300);

  f.DXDrawMouseMove(c.MoveX, 300);

  EXPECT_EQ(f.LeftOya->X, c.ExpectedX);
  EXPECT_EQ(f.Trampoline->X, c.ExpectedX + 25);
  EXPECT_EQ(f.TrampolineBack->X, c.ExpectedX + 26);
  EXPECT_EQ(f.LastMouseX, c.ExpectedLastMouseX);
  // The pointer is put back only when it crossed x 587 in full screen.
  const bool pinned = c.FullScreen && c.MoveX > 587;
  EXPECT_EQ(h.Display.PointerX(), pinned ? 587 : c.MoveX);
  EXPECT_EQ(h.Display.PointerY(), 300);
}

// Walking moves 330 - 320 = 10, from 280 to 290. FractionTruncated makes 280.75 + 1 = 281.75 and
// keeps 281. RightLimit would reach 600 but stops at 587 - 81 = 506, and with a span of 113 at
// 474. PinnedAt587 still applies the full movement of 20 before the reference becomes 587.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellSteering,
    ::testing::Values(TSteeringCase{"Walking", O::Walking, G::Play, C::InPlay, C::Inactive, 81, 280,
                                    320, 330, true, 290, 330},
                      TSteeringCase{"Struck", O::Struck, G::Play, C::InPlay, C::Inactive, 81, 280,
                                    320, 300, true, 260, 300},
                      TSteeringCase{"LastCatFallen", O::NoCatLeft, G::Play, C::InPlay, C::Inactive,
                                    81, 280, 320, 330, true, 290, 330},
                      TSteeringCase{"SecondCatOnly", O::Walking, G::Play, C::Inactive, C::InPlay,
                                    81, 280, 320, 330, true, 290, 330},
                      TSteeringCase{"FractionTruncated", O::Walking, G::Play, C::InPlay,
                                    C::Inactive, 81, 280.75, 320, 321, true, 281, 321},
                      TSteeringCase{"RightLimit", O::Walking, G::Play, C::InPlay, C::Inactive, 81,
                                    500, 100, 200, true, 506, 200},
                      TSteeringCase{"RightLimitWide", O::Walking, G::Play, C::InPlay, C::Inactive,
                                    113, 500, 100, 200, true, 474, 200},
                      TSteeringCase{"LeftEdge", O::Walking, G::Play, C::InPlay, C::Inactive, 81, 10,
                                    300, 200, true, 0, 200},
                      TSteeringCase{"Waiting", O::Waiting, G::Play, C::InPlay, C::Inactive, 81, 280,
                                    320, 330, true, 280, 330},
                      TSteeringCase{"Crushed", O::Crushed, G::Play, C::InPlay, C::Inactive, 81, 280,
                                    320, 330, true, 280, 330},
                      TSteeringCase{"HeldByTheOther", O::Halted, G::Play, C::InPlay, C::Inactive,
                                    81, 280, 320, 330, true, 280, 330},
                      TSteeringCase{"StageClear", O::Walking, G::Clear, C::InPlay, C::Inactive, 81,
                                    280, 320, 330, true, 280, 330},
                      TSteeringCase{"NoCatInPlay", O::Walking, G::Play, C::Waiting, C::Fallen, 81,
                                    280, 320, 330, true, 280, 330},
                      TSteeringCase{"PinnedAt587", O::Walking, G::Play, C::InPlay, C::Inactive, 81,
                                    280, 580, 600, true, 300, 587},
                      TSteeringCase{"NotPinnedInAWindow", O::Walking, G::Play, C::InPlay,
                                    C::Inactive, 81, 280, 580, 600, false, 300, 600},
                      TSteeringCase{"PinnedWhileNotSteering", O::Waiting, G::Play, C::InPlay,
                                    C::Inactive, 81, 280, 580, 620, true, 280, 587}),
    [](const ::testing::TestParamInfo<TSteeringCase>& p) { return p.param.Name; });

TEST(ShellPointer, NothingHappensWithoutCarriers) {
  TShellHarness h;
  h.Start();
  h.Form->LastMouseX = 123;
  // Beyond 587 in full screen, where a move during a game would put the pointer back.
  h.Display.MovePointer(620, 10);
  h.Form->DXDrawMouseMove(620, 10);
  EXPECT_EQ(h.Form->LastMouseX, 123);
  EXPECT_EQ(h.Display.PointerX(), 620) << "not even the pinning";
}

TEST(ShellPointer, CenterPointerPlacesThePointerAndTheReference) {
  TShellHarness h;
  h.Start();
  h.Form->CenterPointer(320);
  EXPECT_EQ(h.Display.PointerX(), 320);
  EXPECT_EQ(h.Display.PointerY(), 240);
  // The reference moves along with the pointer; otherwise the next move would be measured from the
  // old place and make the group jump.
  EXPECT_EQ(h.Form->LastMouseX, 320);
}

}  // namespace
}  // namespace felohop
