// The input states the game reads. Of the 36 states (four directions and 32
// buttons) the game uses only button 1. Devices bound to it: the keys Z and
// Space and the first button of a game controller; a click on the display
// adds it directly.
#pragma once

#include <bitset>

namespace felohop {

enum class TInputDevice { KeyZ, KeySpace, Controller };

class TDXInput {
 public:
  // A bound key or button went down or up; takes effect at the next Update.
  void DeviceButton(TInputDevice device, bool down);
  // The tick's input update: a device sets button 1 when its key or button
  // went down since the last update and clears it when it went up; between
  // those moments the state keeps whatever the game wrote into it.
  void Update();
  bool Button1() const { return states_[kButton1]; }
  // A click on the display.
  void AddButton1() { states_[kButton1] = true; }
  // Removes the 32 button states; the four directions stay.
  void ClearButtons();

 private:
  static constexpr int kButton1 = 4;
  static constexpr int kDevices = 3;
  std::bitset<36> states_;
  bool held_[kDevices] = {};            // as the events left them
  bool pressedSince_[kDevices] = {};    // went down since the last update
  bool releasedSince_[kDevices] = {};   // went up since the last update
  bool releasePending_[kDevices] = {};  // a press and release fell between two updates
};

}  // namespace felohop
