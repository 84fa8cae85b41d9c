// What the game shell needs of the machine: a display with a back surface,
// a sound device, and a few system services. Implemented once per back end
// (platform/sdl/ for the real game, platform/headless/ for tests and
// replays); the game itself includes no system header.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/image_list.h"
#include "engine/surface.h"

namespace felohop {

class IDisplay {
 public:
  virtual ~IDisplay() = default;
  // Starts the display full screen (letterboxed 640 x 480) or in a 640 x 480
  // window. Returns false when the display cannot be started.
  virtual bool Initialize(bool fullScreen) = 0;
  // Shuts the display down; does nothing when it is not started.
  virtual void Finalize() = 0;
  // True while the display is started and its back surface can be drawn and shown.
  virtual bool CanDraw() const = 0;
  // The back surface of 640 x 480 pixels that every frame draws on.
  virtual TSurface& Surface() = 0;
  // Presents the finished back surface, synchronised with the display.
  virtual void Flip() = 0;
  // Sets the window caption.
  virtual void SetCaption(std::string_view caption) = 0;
  // Shows or hides the mouse pointer over the display.
  virtual void ShowPointer(bool show) = 0;
  // Moves the pointer to a point of the display (640 x 480 coordinates); the
  // next mouse-move event reports that place.
  virtual void SetPointerPos(int x, int y) = 0;
  // The pointer's position in display coordinates.
  virtual int PointerX() const = 0;
  virtual int PointerY() const = 0;
};

class ISoundDevice {
 public:
  virtual ~ISoundDevice() = default;
  // Opens the sound device. Returns false when none can be opened.
  virtual bool Initialize() = 0;
  // Closes the device; does nothing when it is not open.
  virtual void Finalize() = 0;
  // Plays a new copy of the item from its start without waiting; any number
  // of copies overlap. Does nothing while the device is not open.
  virtual void Play(const TWaveItem& item) = 0;
  // Silences every copy of the item. Does nothing while the device is not open.
  virtual void Stop(const TWaveItem& item) = 0;
  // The player's volume, 0 (silent) to 100 (full), and mute; both hold
  // whether or not the device is open.
  virtual void SetVolume(int volume) = 0;
  virtual int Volume() const = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

class ISystem {
 public:
  virtual ~ISystem() = default;
  // Blocks the program for the given milliseconds (the headless back end returns at once).
  virtual void Sleep(int milliseconds) = 0;
  // A seed for the random number generator taken from the clock.
  virtual uint32_t ClockSeed() = 0;
};

// The best-score file: section "FELOHOP", key "HISCORE".
class IScoreFile {
 public:
  virtual ~IScoreFile() = default;
  // Reads the best score; a missing file, section or key, or a value that is
  // not an integer (decimal, or hexadecimal after "0x" or "$"), reads as 0.
  virtual int32_t ReadHiScore() = 0;
  // Writes the best score in decimal so that a crash during the write never
  // loses the previous one. Throws std::runtime_error naming the file on failure.
  virtual void WriteHiScore(int32_t score) = 0;
};

}  // namespace felohop
