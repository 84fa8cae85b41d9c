// What the game process does for one frame in the window, without the window
// system: the tick of an autoplayed game (moving, drawing), then the
// presenter's work on the window's pixels: finding the tiles that differ
// from the last frame and converting them into a 32-bit picture, 1:1 as in
// the window and twice as large as full screen on a 1920 x 1080 screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_assets.h"
#include "game/fhMain.h"
#include "game/slot_runner.h"
#include "platform/headless/headless.h"
#include "platform/sdl/blit.h"
#include "platform/sdl/frame_diff.h"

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
  const TPlacement placement = CentredPlacement(640, 480, targetWidth, targetHeight);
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
      const TRect to = BlitToTarget(surface, r, target, placement);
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
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace felohop
