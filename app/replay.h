// The replay runner: the game on the headless back end, driven tick by tick
// from a list of input events, with no window, no sound card and no sleeping.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/input_delivery.h"
#include "app/input_script.h"
#include "app/options.h"
#include "game/autoplay.h"
#include "game/fhMain.h"
#include "platform/headless/headless.h"

namespace felohop {

class TReplayRunner {
 public:
  TReplayRunner(const TAssetLists& assets, IScoreFile& scoreFile, uint32_t seed);

  // Start-up of the main form; throws what FormCreate throws.
  void Start();
  // What became of a timer slot.
  enum class TSlot { Ticked, Paused, Closed };
  // One timer slot: delivers the events (all of this tick), lets the
  // automatic player act when asked, and runs the tick if the application
  // is active. Closed when an event closed the game.
  TSlot RunSlot(std::span<const TInputEvent> events, bool autoPlay);
  // Shutdown of the main form (writes the best score); once only.
  void Finish();

  bool Closed() const { return closed_; }
  bool Active() const { return delivery_->Active(); }
  TMainForm& Form() { return *form_; }
  THeadlessDisplay& Display() { return display_; }
  THeadlessSound& Sound() { return sound_; }

 private:
  void Deliver(const TInputEvent& event);

  THeadlessDisplay display_;
  THeadlessSound sound_;
  THeadlessSystem system_;
  std::unique_ptr<TMainForm> form_;
  std::unique_ptr<TInputDelivery> delivery_;
  TAutoPlayer autoPlayer_;
  bool closed_ = false;
  bool finished_ = false;
};

// Saves the back surface of a tick as a picture file.
using TShotSaver = std::function<void(const TSurface& surface, const std::string& file)>;

// The whole headless run the options ask for: start-up, options.Frames slots,
// shutdown. Dump lines go to dump when it is not null. Throws on errors.
void RunHeadless(const TOptions& options, const TAssetLists& assets, IScoreFile& scoreFile,
                 uint32_t seed, const std::vector<TInputEvent>& events, std::ostream* dump,
                 const TShotSaver& saveShot);

}  // namespace felohop
