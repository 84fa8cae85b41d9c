#include <gtest/gtest.h>

#include <string>

#include "game/fhFelo.h"
#include "game/tests/shell_harness.h"

namespace felohop {
namespace {

using testing::TShellHarness;

struct TSteeringCase {
  std::string Name;
  uint8_t Carrier;  // left carrier State
  uint8_t Game;     // GameState
  uint8_t Cat1;
  uint8_t Cat2;
  int Span;
  double StartX;
  int LastMouseX;
  int MoveX;
  bool FullScreen;
  double ExpectedX;
  int ExpectedLastMouseX;
};

class ShellSteering : public ::testing::TestWithParam<TSteeringCase> {};

TEST_P(ShellSteering, MovesTheGroupByThePointersMovement) {
  const TSteeringCase& c = GetParam();
  TShellHarness h;
  h.Start();
  h.StartGame();
  TMainForm& f = *h.Form;
  if (!c.FullScreen) f.FormKeyDown(kKeyReturn, true);
  ASSERT_EQ(f.FullScreen, c.FullScreen);
  f.LeftOya->State = c.Carrier;
  f.GameState = c.Game;
  f.Felo1->State = c.Cat1;
  f.Felo2->State = c.Cat2;
  f.Trampoline->Span = c.Span;
  f.LeftOya->X = c.StartX;
  f.Trampoline->X = c.StartX + 25;
  f.TrampolineBack->X = c.StartX + 26;
  f.LastMouseX = c.LastMouseX;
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

INSTANTIATE_TEST_SUITE_P(
    Shell, ShellSteering,
    ::testing::Values(
        TSteeringCase{"Walking", 1, 2, 3, 0, 81, 280, 320, 330, true, 290, 330},
        TSteeringCase{"Struck", 2, 2, 3, 0, 81, 280, 320, 300, true, 260, 300},
        TSteeringCase{"LastCatFallen", 5, 2, 3, 0, 81, 280, 320, 330, true, 290, 330},
        TSteeringCase{"SecondCatOnly", 1, 2, 0, 3, 81, 280, 320, 330, true, 290, 330},
        TSteeringCase{"FractionTruncated", 1, 2, 3, 0, 81, 280.75, 320, 321, true, 281, 321},
        TSteeringCase{"RightLimit", 1, 2, 3, 0, 81, 500, 100, 200, true, 506, 200},
        TSteeringCase{"RightLimitWide", 1, 2, 3, 0, 113, 500, 100, 200, true, 474, 200},
        TSteeringCase{"LeftEdge", 1, 2, 3, 0, 81, 10, 300, 200, true, 0, 200},
        TSteeringCase{"Waiting", 0, 2, 3, 0, 81, 280, 320, 330, true, 280, 330},
        TSteeringCase{"Crushed", 3, 2, 3, 0, 81, 280, 320, 330, true, 280, 330},
        TSteeringCase{"HeldByTheOther", 4, 2, 3, 0, 81, 280, 320, 330, true, 280, 330},
        TSteeringCase{"StageClear", 1, 3, 3, 0, 81, 280, 320, 330, true, 280, 330},
        TSteeringCase{"NoCatInPlay", 1, 2, 1, 4, 81, 280, 320, 330, true, 280, 330},
        TSteeringCase{"PinnedAt587", 1, 2, 3, 0, 81, 280, 580, 600, true, 300, 587},
        TSteeringCase{"NotPinnedInAWindow", 1, 2, 3, 0, 81, 280, 580, 600, false, 300, 600},
        TSteeringCase{"PinnedWhileNotSteering", 0, 2, 3, 0, 81, 280, 580, 620, true, 280, 587}),
    [](const ::testing::TestParamInfo<TSteeringCase>& p) { return p.param.Name; });

TEST(ShellPointer, NothingHappensWithoutCarriers) {
  TShellHarness h;
  h.Start();
  h.Form->LastMouseX = 123;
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
  EXPECT_EQ(h.Form->LastMouseX, 320);
}

}  // namespace
}  // namespace felohop
