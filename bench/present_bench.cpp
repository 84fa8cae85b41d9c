// What the game process does for one frame in the window, without the window
// system: the tick of an autoplayed game (moving, drawing), then the
// presenter's work on the window's pixels: finding the tiles that differ
// from the last frame and converting them into a 32-bit picture scaled as
// the window surface scales it: 1:1 as in the window, filling full screen
// on a 1024 x 768 and a 1920 x 1080 screen (sharp bilinear, 1.6 and 2.25
// times), and twice as large on 1920 x 1080 with whole numbers only.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_assets.h"
#include "game/fhMain.h"
#include "game/slot_runner.h"
#include "platform/headless/headless.h"
#include "platform/sdl/blit.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/sharp_scale.h"

namespace felohop {
namespace {

void BM_PresentedFrame(benchmark::State& state) {
  const int targetWidth = static_cast<int>(state.range(0));
  const int targetHeight = static_cast<int>(state.range(1));
  THeadlessDisplay display;
  THeadlessSound sound;
  THeadlessSystem system(7);
  TMemoryScoreFile score;
  TMainForm form(display, sound, system, score, BenchAssets());
  form.FormCreate();
  TSlotRunner slots(form);
  slots.SetAutoPlay(true);
  TFrameDiff diff(640, 480);
  std::vector<uint32_t> window(static_cast<size_t>(targetWidth) * targetHeight);
  TPixelTarget target;
  target.Pixels = reinterpret_cast<uint8_t*>(window.data());
  target.Pitch = targetWidth * 4;
  target.Width = targetWidth;
  target.Height = targetHeight;
  const bool filled = state.range(2) != 0;
  const TPlacement placement = filled ? FilledPlacement(640, 480, targetWidth, targetHeight)
                                      : CentredPlacement(640, 480, targetWidth, targetHeight);
  TSharpScaler sharp;
  if (placement.Scale == 0) sharp.Layout(640, 480, placement);
  // Past the title and the first stage's opening, into play.
  for (int i = 0; i < 200; ++i) slots.Step();
  double sent = 0;
  double rects = 0;
  bool first = true;
  for (auto _ : state) {
    slots.Step();
    TSurface& surface = display.Surface();
    const std::vector<TRect>& changed = diff.Update(surface, first);
    rects += static_cast<double>(changed.size());
    for (const TRect& r : changed) {
      const TRect to = placement.Scale > 0 ? BlitToTarget(surface, r, target, placement)
                                           : sharp.Scale(surface, r, target);
      sent += static_cast<double>(to.Right - to.Left) * (to.Bottom - to.Top);
    }
    surface.ClearChanges();
    first = false;
  }
  state.counters["stage"] = form.Stage;
  state.counters["rects_per_frame"] = benchmark::Counter(rects, benchmark::Counter::kAvgIterations);
  state.counters["window_px_per_frame"] =
      benchmark::Counter(sent, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentedFrame)
    ->ArgNames({"w", "h", "filled"})
    ->Args({640, 480, 1})
    ->Args({1024, 768, 1})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// The whole back surface scaled into the window at once, as after a new
// size or at a change of state (every background is opaque and new), and
// what one window pixel costs on its own, without the game's tick.
void BM_ScaledWholeFrame(benchmark::State& state) {
  const int targetWidth = static_cast<int>(state.range(0));
  const int targetHeight = static_cast<int>(state.range(1));
  TSurface surface(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      surface.WritableRow(y)[x] = static_cast<uint16_t>((x * 7919 + y * 104729) >> 3);
  std::vector<uint32_t> window(static_cast<size_t>(targetWidth) * targetHeight);
  TPixelTarget target;
  target.Pixels = reinterpret_cast<uint8_t*>(window.data());
  target.Pitch = targetWidth * 4;
  target.Width = targetWidth;
  target.Height = targetHeight;
  const TPlacement placement = FilledPlacement(640, 480, targetWidth, targetHeight);
  TSharpScaler sharp;
  sharp.Layout(640, 480, placement);
  for (auto _ : state) {
    const TRect to = placement.Scale > 0
                         ? BlitToTarget(surface, surface.ClientRect(), target, placement)
                         : sharp.Scale(surface, surface.ClientRect(), target);
    benchmark::DoNotOptimize(to);
  }
  state.counters["ns_per_window_px"] = benchmark::Counter(
      static_cast<double>(placement.Width) * placement.Height,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScaledWholeFrame)
    ->ArgNames({"w", "h"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({1280, 960})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace felohop
