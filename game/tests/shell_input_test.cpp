/*
 * Plays short scripts of device events, clicks, clears and updates against a fresh TDXInput and
 * compares the state of button 1 after each update. The small helper functions build the steps, a
 * TInputCase gives a list of them a name, and one parameterized test runs the list in order.
 * Nothing is compared between updates, so events at the end of a script count only when an update
 * follows them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input.h"

namespace felohop {
namespace {

// One step of a scripted input: an event, or an update followed by the
// expected state of button 1.
struct TStep {
  enum Kind { Down, Up, Update, Click, Clear } What;
  // Read for Down and Up steps alone; a step of another kind carries the default without using it.
  TInputDevice Device = TInputDevice::KeyZ;
  bool Expected = false;  // after Update
};

struct TInputCase {
  std::string Name;
  std::vector<TStep> Steps;
};

TStep Down(TInputDevice d = TInputDevice::KeyZ) { return {TStep::Down, d}; }
TStep Up(TInputDevice d = TInputDevice::KeyZ) { return {TStep::Up, d}; }
TStep UpdateThen(bool expected) { return {TStep::Update, TInputDevice::KeyZ, expected}; }
TStep Click() { return {TStep::Click}; }
TStep ClearButtons() { return {TStep::Clear}; }

class InputScript : public ::testing::TestWithParam<TInputCase> {};

TEST_P(InputScript, Button1FollowsTheDevices) {
  TDXInput input;
  int update = 0;
  for (const TStep& step : GetParam().Steps) {
    switch (step.What) {
      case TStep::Down:
        input.DeviceButton(step.Device, true);
        break;
      case TStep::Up:
        input.DeviceButton(step.Device, false);
        break;
      case TStep::Click:
        input.AddButton1();
        break;
      case TStep::Clear:
        input.ClearButtons();
        break;
      case TStep::Update:
        input.Update();
        ++update;
        // The counter was raised just before, so the message counts from 1 and tells which update
        // of the script failed.
        EXPECT_EQ(input.Button1(), step.Expected) << "after update " << update;
        break;
    }
  }
}

// Two cases show when a release clears the button. In ReleaseClearsAClick the key was down, so its
// release also takes away the click made meanwhile; in ReleaseWithoutPressChangesNothing no press
// came before the release, and the click stays.
INSTANTIATE_TEST_SUITE_P(
    Shell, InputScript,
    ::testing::Values(
        TInputCase{"PressSetsUntilRelease",
                   {Down(), UpdateThen(true), UpdateThen(true), Up(), UpdateThen(false)}},
        TInputCase{"EventsWaitForTheUpdate", {Down(), UpdateThen(true)}},
        TInputCase{"HeldKeyDoesNotSetAgainAfterClearing",
                   {Down(), UpdateThen(true), ClearButtons(), UpdateThen(false), UpdateThen(false),
                    Up(), UpdateThen(false), Down(), UpdateThen(true)}},
        TInputCase{"KeyRepeatOfAHeldKeyIsNoNewPress",
                   {Down(), UpdateThen(true), ClearButtons(), Down(), Down(), UpdateThen(false)}},
        TInputCase{"TapBetweenUpdatesSetsOnce",
                   {Down(), Up(), UpdateThen(true), UpdateThen(false), UpdateThen(false)}},
        TInputCase{"TapThenPressAndHold",
                   {Down(), Up(), UpdateThen(true), Down(), UpdateThen(true), UpdateThen(true)}},
        TInputCase{
            "ClickStaysUntilCleared",
            {Click(), UpdateThen(true), UpdateThen(true), ClearButtons(), UpdateThen(false)}},
        TInputCase{"ReleaseClearsAClick",
                   {Down(), UpdateThen(true), Click(), Up(), UpdateThen(false)}},
        TInputCase{"EachDeviceSetsAndClearsForItself",
                   {Down(TInputDevice::KeySpace), UpdateThen(true), Down(TInputDevice::Controller),
                    UpdateThen(true), Up(TInputDevice::KeySpace), UpdateThen(false),
                    Up(TInputDevice::Controller), UpdateThen(false)}},
        TInputCase{"ReleaseWithoutPressChangesNothing", {Click(), Up(), UpdateThen(true)}}),
    [](const ::testing::TestParamInfo<TInputCase>& p) { return p.param.Name; });

}  // namespace
}  // namespace felohop
