#include "app/replay.h"

#include <algorithm>
#include <memory>

#include "app/dump.h"
#include "app/frame_step.h"

namespace felohop {

TReplayRunner::TReplayRunner(const TAssetLists& assets, IScoreFile& scoreFile, uint32_t seed)
    : system_(seed),
      form_(std::make_unique<TMainForm>(display_, sound_, system_, scoreFile, assets)),
      delivery_(std::make_unique<TInputDelivery>(*form_)) {}

void TReplayRunner::Start() { form_->FormCreate(); }

void TReplayRunner::Deliver(const TInputEvent& event) {
  // The runner's display is the pointer's; the window's moves it itself.
  if (event.Kind == TInputEvent::TKind::Move) display_.MovePointer(event.X, event.Y);
  delivery_->Deliver(event);
}

TReplayRunner::TSlot TReplayRunner::RunSlot(std::span<const TInputEvent> events, bool autoPlay) {
  if (closed_) return TSlot::Closed;
  form_->TickLog.Clear();
  for (const TInputEvent& event : events) {
    Deliver(event);
    if (form_->CloseRequested()) {
      closed_ = true;
      return TSlot::Closed;
    }
  }
  if (!delivery_->Active()) return TSlot::Paused;
  StepFrame(*form_, autoPlay ? &autoPlayer_ : nullptr, &delivery_->Steering());
  return TSlot::Ticked;
}

void TReplayRunner::Finish() {
  if (finished_) return;
  finished_ = true;
  form_->FormDestroy();
}

void RunHeadless(const TOptions& options, const TAssetLists& assets, IScoreFile& scoreFile,
                 uint32_t seed, const std::vector<TInputEvent>& events, std::ostream* dump,
                 const TShotSaver& saveShot) {
  TReplayRunner runner(assets, scoreFile, seed);
  runner.Start();
  auto next = events.begin();
  std::string line;  // one buffer for every dump line
  for (long tick = 1; tick <= options.Frames && !runner.Closed(); ++tick) {
    auto end =
        std::find_if(next, events.end(), [&](const TInputEvent& e) { return e.Tick > tick; });
    const TReplayRunner::TSlot slot = runner.RunSlot(
        std::span<const TInputEvent>(std::to_address(next), static_cast<size_t>(end - next)),
        options.AutoPlay);
    next = end;
    if (slot == TReplayRunner::TSlot::Closed) break;
    // The line is only made when someone reads it.
    if (dump) {
      line.clear();
      if (slot == TReplayRunner::TSlot::Paused)
        AppendDumpPausedTick(line, tick);
      else
        AppendDumpTick(line, tick, runner.Form());
      line += '\n';
      dump->write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    for (const TShot& shot : options.Shots)
      if (shot.Tick == tick) saveShot(runner.Display().Surface(), shot.File);
  }
  if (dump) dump->flush();
  runner.Finish();
}

}  // namespace felohop
