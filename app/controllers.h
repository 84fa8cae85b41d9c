// Game controllers on SDL: each one recognised as a game controller steers
// with its left stick and its d-pad, presses button 1 with its first
// button (A) and pauses with Start; a joystick SDL has no mapping for presses button 1 with its
// button 0. Controllers come and go while the game runs. All of them
// together act as one: a d-pad direction or the button is held while any
// controller holds it, and the stick is the one deflected furthest. Only
// changes of that whole are delivered, as input events.
#pragma once

#include <SDL.h>

#include <map>

namespace felohop {

class TSlotRunner;

class TControllers {
 public:
  explicit TControllers(TSlotRunner& slots) : slots_(slots) {}
  ~TControllers();
  TControllers(const TControllers&) = delete;
  TControllers& operator=(const TControllers&) = delete;

  // Handles a joystick or game controller event; false for any other event.
  bool Handle(const SDL_Event& event);

 private:
  struct TDevice {
    SDL_GameController* Controller = nullptr;
    SDL_Joystick* Joystick = nullptr;  // only for a joystick with no mapping
    int Stick = 0;
    bool Left = false;
    bool Right = false;
    bool Button = false;
    bool Start = false;
  };

  // A device arrived: index is SDL's device index, not yet an instance id.
  void AddController(int index);
  void AddJoystick(int index);
  void Remove(SDL_JoystickID id);
  void ControllerButton(const SDL_ControllerButtonEvent& event);
  // Delivers what changed in the whole since the last time.
  void Publish();

  TSlotRunner& slots_;
  std::map<SDL_JoystickID, TDevice> devices_;
  int stick_ = 0;
  bool left_ = false;
  bool right_ = false;
  bool button_ = false;
  bool start_ = false;
};

}  // namespace felohop
