// One play frame of the shell on a headless form: move and purge the
// sprite engine, draw the background, the actors and the status line, and
// read the changed tiles as a display does (the surface makes the pixels then).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_assets.h"
#include "game/fhMain.h"
#include "platform/headless/headless.h"

namespace felohop {
namespace {

// A game in its first stage, started by a click on the title.
class TPlayingGame {
 public:
  explicit TPlayingGame(const TAssetLists& assets)
      : system_(1), form_(display_, sound_, system_, score_, assets) {
    form_.FormCreate();
    form_.DXTimerTimer();
    form_.DXDrawClick();
    form_.DXTimerTimer();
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

void BM_PlayFrame(benchmark::State& state) {
  const TAssetLists& assets = BenchAssets();
  auto game = std::make_unique<TPlayingGame>(assets);
  if (game->Form().GameState != TGameState::Play) {
    state.SkipWithError("the click on the title did not start a game");
    return;
  }
  for (auto _ : state) {
    game->Form().PlayFrame();
    benchmark::DoNotOptimize(game->Surface().Changes());
    game->Surface().ClearChanges();
    if (game->Form().GameState != TGameState::Play || game->Form().NextState != TGameState::None) {
      // Stage clear or game over: go on with a fresh game, untimed.
      state.PauseTiming();
      game.reset();
      game = std::make_unique<TPlayingGame>(assets);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace felohop
