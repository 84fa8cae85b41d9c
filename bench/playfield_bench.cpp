// One full play frame on the busiest field: stage 20 with its 114 balloons,
// three clouds, falling items and two cats in play. The frame is the play
// state's own order: move, purge, background, actors; then the display reads
// the changed tiles, which is when the surface makes their pixels.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_assets.h"
#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/slot_runner.h"
#include "platform/headless/headless.h"

namespace felohop {
namespace {

class TBusyField {
 public:
  explicit TBusyField(const TAssetLists& assets)
      : system_(1), form_(display_, sound_, system_, score_, assets) {
    TMainForm& f = form_;
    f.FormCreate();
    f.DXTimerTimer();
    f.DXDrawClick();
    f.DXTimerTimer();  // stage 1 has begun
    f.Stage = 19;
    f.ChangeState(TGameState::Play);  // straight on to stage 20
    for (int i = 0; i < 3; ++i) f.LaunchCloud();
    // Both cats in play, hanging below the balloons so that the field stays
    // the same from frame to frame while they run their collision walks.
    for (TFeloSprite* cat : {f.Felo1, f.Felo2}) {
      cat->State = TCatState::InPlay;
      cat->AY = 0;
      cat->X = cat == f.Felo1 ? 200 : 400;
      cat->Y = 330;
    }
    f.LeftOya->State = TOyaState::Walking;
    for (int kind = 1; kind <= 5; ++kind) {
      auto* item = TSprite::Create<TItemSprite>(&f.SpriteEngine);
      item->SetSheet(f.FeloData[kind + 20]);
      item->Kind = static_cast<TPowerUp>(kind);
      item->X = 60 + 100 * kind;
      item->Y = 340;
      item->AY = 0;
    }
  }
  TMainForm& Form() { return form_; }
  TSurface& Surface() { return display_.Surface(); }

 private:
  THeadlessDisplay display_;
  THeadlessSound sound_;
  THeadlessSystem system_;
  TMemoryScoreFile score_;
  TMainForm form_;
};

void BM_PlayfieldFrameStage20(benchmark::State& state) {
  TBusyField field(BenchAssets());
  TMainForm& f = field.Form();
  if (f.Stage != 20 || f.BalloonList.size() != 114 || f.CloudList.size() != 3) {
    state.SkipWithError("the stage 20 field was not built");
    return;
  }
  for (auto _ : state) {
    f.SpriteEngine.Move(16);
    f.SpriteEngine.Dead();
    f.DrawBackground();
    f.SpriteEngine.Draw();
    benchmark::DoNotOptimize(field.Surface().Changes());
    field.Surface().ClearChanges();
  }
  state.counters["balloons"] = static_cast<double>(f.BalloonList.size());
}
BENCHMARK(BM_PlayfieldFrameStage20)->Unit(benchmark::kMicrosecond);

// Headless ticks of a whole autoplayed game, title included: what the
// replay runner does per tick without --dump.
void BM_AutoplayedTicks(benchmark::State& state) {
  THeadlessDisplay display;
  THeadlessSound sound;
  THeadlessSystem system(1);
  TMemoryScoreFile score;
  TMainForm form(display, sound, system, score, BenchAssets());
  form.FormCreate();
  TSlotRunner slots(form);
  slots.SetAutoPlay(true);
  for (auto _ : state) slots.Step();
  state.counters["stage"] = form.Stage;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutoplayedTicks)->Iterations(20000);

}  // namespace
}  // namespace felohop
