/*
 * Plays a list of input events through the game on the headless back end and reports through slot
 * listeners. RunHeadless sets the sound level and adds the listeners before Start, then alternates
 * DeliverDue and Step until the frames run out or the game closes. The sound level is read back
 * after Finish.
 */
#include "app/replay.h"

#include "app/dump.h"

namespace felohop {

namespace {

// Saves the shots that the options ask for as their slots end.
class TShotTaker : public ISlotListener {
 public:
  TShotTaker(const std::vector<TShot>& shots, const TSurface& surface, const TShotSaver& save)
      : shots_(shots), surface_(surface), save_(save) {}
  void SlotEnded(long slot, bool /*ticked*/, const TMainForm& /*form*/) override {
    // The loop goes on after a match, so two shots of one slot are both saved.
    for (const TShot& shot : shots_)
      if (shot.Tick == slot) save_(surface_, shot.File);
  }

 private:
  const std::vector<TShot>& shots_;
  const TSurface& surface_;
  const TShotSaver& save_;
};

}  // namespace

// Members are built in declaration order: the form takes the display, sound and system, and slots_
// takes the form.
TReplayRunner::TReplayRunner(const TAssetLists& assets, IScoreFile& scoreFile, uint32_t seed)
    : system_(seed),
      form_(std::make_unique<TMainForm>(display_, sound_, system_, scoreFile, assets)),
      slots_(*form_) {}

void TReplayRunner::Start() { form_->FormCreate(); }

void TReplayRunner::Finish() {
  if (finished_) return;
  // Set before FormDestroy, so a second call does nothing even if the first one threw.
  finished_ = true;
  form_->FormDestroy();
}

void RunHeadless(const TOptions& options, const TAssetLists& assets, IScoreFile& scoreFile,
                 uint32_t seed, const std::vector<TInputEvent>& events, std::ostream* dump,
                 const TShotSaver& saveShot, TSoundLevel* level) {
  TReplayRunner runner(assets, scoreFile, seed);
  if (level) {
    runner.Sound().SetVolume(level->Volume);
    runner.Sound().SetMuted(level->Muted);
  }
  TSlotRunner& slots = runner.Slots();
  slots.SetAutoPlay(options.AutoPlay);
  // The line is only made when someone reads it.
  std::optional<TDumpWriter> dumpWriter;
  // emplace returns the writer inside dumpWriter, which outlives the loop that uses its address.
  if (dump) slots.AddListener(&dumpWriter.emplace(*dump));
  TShotTaker shots(options.Shots, runner.Display().Surface(), saveShot);
  if (!options.Shots.empty()) slots.AddListener(&shots);
  runner.Start();
  size_t next = 0;
  // Every slot counts, so slot T runs the events of tick T.
  while (slots.Slot() <= options.Frames) {
    slots.DeliverDue(events, next);
    if (slots.Step() == TSlotRunner::TSlot::Closed) break;
  }
  if (dump) dump->flush();
  runner.Finish();
  if (level) *level = {runner.Sound().Volume(), runner.Sound().Muted()};
}

}  // namespace felohop
