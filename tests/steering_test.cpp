// Steering with keys, d-pad and stick, driven as the game and the replay
// runner drive it: input-file lines through the slot runner, then the
// slot's tick.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/input_script.h"
#include "app/replay.h"
#include "game/fhFelo.h"
#include "game/fhOya.h"

namespace felohop {
namespace {

// A game in play with the carriers walking and the one cat held still far
// above the balloons, so that nothing but the steering moves the carriers.
class TSteerRig {
 public:
  TSteerRig() : runner_(Assets(), score_, 77) {
    runner_.Start();
    Run(ReadInputScript("1 click\n").Events);
    for (int i = 0; i < 200 && !Form().Steerable(); ++i) Run({});
    TFeloSprite& cat = *Form().Felo1;
    cat.Y = -500;
    cat.VX = cat.VY = cat.AY = 0;
  }

  TMainForm& Form() { return runner_.Form(); }
  THeadlessDisplay& Display() { return runner_.Display(); }

  // Puts the carriers at x with the pointer 40 to their right, as at the
  // start of a round.
  void Place(int x, int span, TOyaState carrier) {
    TMainForm& f = Form();
    f.Trampoline->Span = span;
    f.LeftOya->State = carrier;
    f.LeftOya->Timer = 0;
    f.LeftOya->X = x;
    f.Trampoline->X = x + 25;
    f.TrampolineBack->X = x + 26;
    f.LastMouseX = x + 40;
    Display().MovePointer(x + 40, 300);
  }

  // One slot per tick from 1 to ticks, each after the script's events of
  // that tick; the left carrier's x after each.
  std::vector<int> Play(const std::string& script, int ticks) {
    const std::vector<TInputEvent> events = ReadInputScript(script).Events;
    std::vector<int> xs;
    for (int tick = 1; tick <= ticks; ++tick) {
      std::vector<TInputEvent> now;
      for (const TInputEvent& e : events)
        if (e.Tick == tick) now.push_back(e);
      Run(now);
      xs.push_back(static_cast<int>(Form().LeftOya->X));
      // The pointer goes where the form was told it went.
      EXPECT_EQ(Display().PointerX(), Form().LastMouseX) << "tick " << tick;
    }
    return xs;
  }

 private:
  static const TAssetLists& Assets() {
    static const TAssetLists assets = MakeBlankAssetLists();
    return assets;
  }
  void Run(const std::vector<TInputEvent>& events) { runner_.RunSlot(events); }

  TMemoryScoreFile score_;
  TReplayRunner runner_;
};

struct TSteerCase {
  const char* Name;
  int StartX;
  int Span;
  TOyaState Carrier;
  const char* Script;
  std::vector<int> Xs;  // the left carrier's x after each tick
};
void PrintTo(const TSteerCase& c, std::ostream* os) { *os << c.Name; }

class KeyAndPadSteering : public testing::TestWithParam<TSteerCase> {};

TEST_P(KeyAndPadSteering, WalksTheCarriers) {
  const TSteerCase& c = GetParam();
  TSteerRig rig;
  ASSERT_TRUE(rig.Form().Steerable());
  rig.Place(c.StartX, c.Span, c.Carrier);
  EXPECT_EQ(rig.Play(c.Script, static_cast<int>(c.Xs.size())), c.Xs);
}

constexpr TOyaState kWalking = TOyaState::Walking;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyAndPadSteering,
    testing::Values(
        // Keys: 4 on the first tick, 2 more every tick held, at most 16.
        TSteerCase{
            "TapLeftMovesFour", 200, 81, kWalking, "1 down left\n2 up left\n", {196, 196, 196}},
        TSteerCase{"HeldRightSpeedsUpToSixteen",
                   100,
                   81,
                   kWalking,
                   "1 down right\n",
                   {104, 110, 118, 128, 140, 154, 170, 186, 202}},
        TSteerCase{"DAndAWalkLikeTheArrowsAndATurnStartsSlow",
                   200,
                   81,
                   kWalking,
                   "1 down d\n3 up d\n3 down a\n",
                   {204, 210, 206, 200}},
        TSteerCase{"BothWaysAtOnceStandStill",
                   200,
                   81,
                   kWalking,
                   "1 down left\n1 down right\n",
                   {200, 200}},
        TSteerCase{"LettingGoOfOneOfTwoKeysKeepsTheSpeed",
                   200,
                   81,
                   kWalking,
                   "1 down left\n1 down a\n3 up left\n",
                   {196, 190, 182, 172}},
        TSteerCase{"ReleasingStartsTheRampAgain",
                   200,
                   81,
                   kWalking,
                   "1 down right\n3 up right\n4 down right\n",
                   {204, 210, 210, 214}},
        // A tap within one tick steers as a tap of one tick does.
        TSteerCase{"TapWithinATickMovesFour",
                   200,
                   81,
                   kWalking,
                   "1 down right\n1 up right\n3 down a\n3 up a\n",
                   {204, 204, 200, 200}},
        TSteerCase{"PadTapWithinATickMovesFour",
                   200,
                   81,
                   kWalking,
                   "1 pad down left\n1 pad up left\n",
                   {196, 196}},
        TSteerCase{"TapTheOtherWayAfterHoldingStartsSlow",
                   200,
                   81,
                   kWalking,
                   "1 down left\n3 up left\n3 down right\n3 up right\n",
                   {196, 190, 194, 194}},
        TSteerCase{"TapOneWayWhileHoldingTheOtherIsBothWays",
                   200,
                   81,
                   kWalking,
                   "1 down left\n3 down right\n3 up right\n",
                   {196, 190, 190, 186}},
        TSteerCase{"TapBothWaysWithinATickStandsStill",
                   200,
                   81,
                   kWalking,
                   "1 down left\n1 up left\n1 down right\n1 up right\n",
                   {200, 200}},
        // Paused by the key: neither the keys nor the mouse walk the
        // carriers; the held key steers from its first speed once resumed.
        TSteerCase{"PauseKeyStopsKeysAndMouse",
                   200,
                   81,
                   kWalking,
                   "1 down p\n1 up p\n2 down right\n3 move 600 300\n4 down pause\n",
                   {200, 200, 200, 204, 210}},
        TSteerCase{"ControllerStartPausesToo",
                   200,
                   81,
                   kWalking,
                   "1 pad down start\n1 down left\n3 pad up start\n3 pad down start\n",
                   {200, 200, 196}},
        // The mouse's limits: 587 - Span on the right, 0 on the left.
        TSteerCase{
            "RightEdgeStopsAt506", 495, 81, kWalking, "1 down right\n", {499, 505, 506, 506}},
        TSteerCase{"WideTrampolineStopsAt474", 470, 113, kWalking, "1 down d\n", {474, 474}},
        TSteerCase{"LeftEdgeStopsAt0", 7, 81, kWalking, "1 down left\n", {3, 0, 0}},
        // The d-pad is the keys; the stick's speed is its deflection.
        TSteerCase{"PadWalksLikeTheKeys",
                   200,
                   81,
                   kWalking,
                   "1 pad down left\n3 pad up left\n",
                   {196, 190, 190}},
        TSteerCase{
            "StickFullRightIsSixteenAtOnce", 200, 81, kWalking, "1 stick 32767\n", {216, 232, 248}},
        TSteerCase{"StickFullLeftIsSixteen", 200, 81, kWalking, "1 stick -32768\n", {184, 168}},
        TSteerCase{"StickHalfWayIsEight", 200, 81, kWalking, "1 stick 20384\n", {208, 216}},
        TSteerCase{"StickAtTheDeadZoneStandsStill",
                   200,
                   81,
                   kWalking,
                   "1 stick 8000\n2 stick -8000\n",
                   {200, 200}},
        TSteerCase{
            "StickJustPastTheDeadZoneCreeps", 200, 81, kWalking, "1 stick -8001\n", {199, 198}},
        TSteerCase{
            "StickBackAtRestStops", 200, 81, kWalking, "1 stick 32767\n2 stick 0\n", {216, 216}},
        TSteerCase{
            "KeysWinOverTheStick", 200, 81, kWalking, "1 stick 32767\n1 down left\n", {196, 190}},
        TSteerCase{"StruckCarriersSteerToo", 200, 81, TOyaState::Struck, "1 down right\n", {204}},
        // Where a mouse move would not steer, nothing moves.
        TSteerCase{"CrushedCarriersStandStill",
                   200,
                   81,
                   TOyaState::Crushed,
                   "1 down right\n1 stick 32767\n",
                   {200, 200, 200}},
        TSteerCase{"HaltedCarriersStandStill",
                   200,
                   81,
                   TOyaState::Halted,
                   "1 pad down right\n",
                   {200, 200}},
        TSteerCase{
            "WaitingCarriersStandStill", 200, 81, TOyaState::Waiting, "1 down left\n", {200, 200}},
        TSteerCase{"NothingMovesWhilePausedAndTheRampStartsAfter",
                   200,
                   81,
                   kWalking,
                   "1 deactivate\n1 down right\n4 activate\n",
                   {200, 200, 200, 204, 210}}),
    [](const testing::TestParamInfo<TSteerCase>& p) { return std::string(p.param.Name); });

// The pointer can rest at the window's edge with the carriers short of
// their limit (the wide trampoline ended while it was there): keys still
// walk them, by the same steps, and the pointer stays at the edge.
TEST(KeyAndPadSteering, KeysWalkOnWhenThePointerRestsAtTheEdge) {
  for (auto [x, pointer, script, xs] :
       {std::tuple{450, 639, "1 down right\n", std::vector<int>{454, 460, 468, 478, 490, 504, 506}},
        std::tuple{100, 0, "1 down left\n", std::vector<int>{96, 90, 82, 72, 60}}}) {
    TSteerRig rig;
    rig.Form().FullScreen = false;  // in a window the pointer may rest past 587
    rig.Place(x, 81, kWalking);
    rig.Form().LastMouseX = pointer;
    rig.Display().MovePointer(pointer, 300);
    EXPECT_EQ(rig.Play(script, static_cast<int>(xs.size())), xs) << "from " << x;
    EXPECT_EQ(rig.Display().PointerX(), pointer);
  }
}

TEST(KeyAndPadSteering, NothingMovesWhenNoCatIsInPlay) {
  TSteerRig rig;
  rig.Place(200, 81, TOyaState::NoCatLeft);
  rig.Form().Felo1->State = TCatState::Waiting;
  const int lastMouseX = rig.Form().LastMouseX;
  EXPECT_EQ(rig.Play("1 down right\n", 1), std::vector<int>{200});
  EXPECT_EQ(rig.Form().LastMouseX, lastMouseX);
}

// Before play (the title, then the carriers waiting for their first 64
// moves) the game is exactly as without the keys: the pointer stays, and
// with it what the title reads of it when a game starts.
TEST(KeyAndPadSteering, KeysAndStickHeldBeforePlayChangeNothing) {
  static const TAssetLists assets = MakeBlankAssetLists();
  auto dump = [&](const std::string& script) {
    TOptions options;
    options.Headless = true;
    options.Frames = 84;  // the carriers walk from tick 84 on
    TMemoryScoreFile score;
    std::ostringstream out;
    RunHeadless(options, assets, score, 31, ParseInputScript(script), &out,
                [](const TSurface&, const std::string&) {});
    return out.str();
  };
  EXPECT_EQ(dump("1 down right\n1 stick -32768\n20 click\n"), dump("20 click\n"));
}

}  // namespace
}  // namespace felohop
