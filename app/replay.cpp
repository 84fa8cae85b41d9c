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

std::string TReplayRunner::RunSlot(long tick, std::span<const TInputEvent> events, bool autoPlay) {
  if (closed_) return {};
  form_->TickLog.Clear();
  for (const TInputEvent& event : events) {
    Deliver(event);
    if (form_->CloseRequested()) {
      closed_ = true;
      return {};
    }
  }
  if (!active_) return DumpPausedTick(tick);
  StepFrame(*form_, autoPlay ? &autoPlayer_ : nullptr);
  return DumpTick(tick, *form_);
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
  for (long tick = 1; tick <= options.Frames && !runner.Closed(); ++tick) {
    auto end =
        std::find_if(next, events.end(), [&](const TInputEvent& e) { return e.Tick > tick; });
    std::string line = runner.RunSlot(tick, std::span(next, end), options.AutoPlay);
    next = end;
    if (runner.Closed()) break;
    if (dump) *dump << line << '\n';
    for (const TShot& shot : options.Shots)
      if (shot.Tick == tick) saveShot(runner.Display().Surface(), shot.File);
  }
  if (dump) dump->flush();
  runner.Finish();
}

}  // namespace felohop
