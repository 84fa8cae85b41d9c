#include "app/replay.h"

#include <algorithm>

#include "app/dump.h"
#include "app/frame_step.h"
#include "app/keys.h"

namespace felohop {

TReplayRunner::TReplayRunner(const TAssetLists& assets, IScoreFile& scoreFile, uint32_t seed)
    : system_(seed),
      form_(std::make_unique<TMainForm>(display_, sound_, system_, scoreFile, assets)) {}

void TReplayRunner::Start() { form_->FormCreate(); }

void TReplayRunner::Deliver(const TInputEvent& event) {
  using TKind = TInputEvent::TKind;
  switch (event.Kind) {
    case TKind::Move:
      display_.MovePointer(event.X, event.Y);
      form_->DXDrawMouseMove(event.X, event.Y);
      break;
    case TKind::Click:
      form_->DXDrawClick();
      break;
    case TKind::Down:
    case TKind::Up:
      if (event.Key == TKey::Alt) altHeld_ = event.Kind == TKind::Down;
      DeliverKey(*form_, event.Key, event.Kind == TKind::Down, altHeld_);
      break;
    case TKind::Deactivate:
      if (active_) form_->DXTimerDeactivate();
      active_ = false;
      break;
    case TKind::Activate:
      if (!active_) form_->DXTimerActivate();
      active_ = true;
      break;
  }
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
  if (!active_) return TSlot::Paused;
  StepFrame(*form_, autoPlay ? &autoPlayer_ : nullptr);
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
    const TReplayRunner::TSlot slot = runner.RunSlot(std::span(next, end), options.AutoPlay);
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
