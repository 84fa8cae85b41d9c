// The replay runner: the game on the headless back end, driven slot by slot
// through the slot runner from a list of input events, with no window, no
// sound card and no sleeping.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "game/fhMain.h"
#include "game/slot_runner.h"
#include "platform/headless/headless.h"

namespace felohop {

class TReplayRunner {
 public:
  TReplayRunner(const TAssetLists& assets, IScoreFile& scoreFile, uint32_t seed);

  // Start-up of the main form; throws what FormCreate throws.
  void Start();
  // One slot: its events, then its step (TSlotRunner::RunSlot).
  TSlotRunner::TSlot RunSlot(std::span<const TInputEvent> events) { return slots_.RunSlot(events); }
  // Shutdown of the main form (writes the best score); once only.
  void Finish();

  bool Closed() const { return slots_.Closed(); }
  bool Active() const { return slots_.Active(); }
  TMainForm& Form() { return *form_; }
  TSlotRunner& Slots() { return slots_; }
  THeadlessDisplay& Display() { return display_; }
  THeadlessSound& Sound() { return sound_; }

 private:
  THeadlessDisplay display_;
  THeadlessSound sound_;
  THeadlessSystem system_;
  std::unique_ptr<TMainForm> form_;
  TSlotRunner slots_;
  bool finished_ = false;
};

// Saves the back surface of a tick as a picture file.
using TShotSaver = std::function<void(const TSurface& surface, const std::string& file)>;

// The player's volume (0 to 100) and mute, as the sound device holds them.
struct TSoundLevel {
  int Volume = 100;
  bool Muted = false;
  bool operator==(const TSoundLevel&) const = default;
};

// The whole headless run the options ask for: start-up, options.Frames slots,
// shutdown. Dump lines go to dump when it is not null. With level, the sound
// starts at it and it is set to where the run's keys left the sound. Throws
// on errors.
void RunHeadless(const TOptions& options, const TAssetLists& assets, IScoreFile& scoreFile,
                 uint32_t seed, const std::vector<TInputEvent>& events, std::ostream* dump,
                 const TShotSaver& saveShot, TSoundLevel* level = nullptr);

}  // namespace felohop
