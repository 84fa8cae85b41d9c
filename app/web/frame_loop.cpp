// The loop in a browser's page: the browser calls for a turn at each
// animation frame (requestAnimationFrame, about 60 a second) and the game's
// tick clock decides whether a slot is due, so the game keeps its 33 ms tick
// on any display; between frames the browser has its turn. The page hears
// of every slot (Module.felohopState, startup.js) and keeps what the player would lose
// when the tab closes: the best score and the settings are written when they
// change and the storage behind them is synchronised (startup.js).
#include "app/frame_loop.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>

#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/slot_runner.h"

namespace felohop {
namespace {

// What the page can read of the game: the slots and ticks so far (a page
// measures the tick rate with them), the state, the left carrier's place and
// the scores.
class TPageState : public ISlotListener {
 public:
  void SlotEnded(long slot, bool ticked, const TMainForm& form) override {
    if (ticked) ++ticks_;
    const double carrier = form.LeftOya != nullptr ? std::trunc(form.LeftOya->X) : -1;
    EM_ASM({ Module['felohopSetState']($0, $1, $2, $3, $4, $5); }, slot, ticks_,
           static_cast<int>(form.GameState), carrier, form.Score, form.HiScore);
  }

 private:
  long ticks_ = 0;
};

struct TPage {
  std::unique_ptr<IFrameLoop> loop;
  TPageState state;
};

void End(TPage* page) {
  emscripten_cancel_main_loop();
  const int status = page->loop->Finish();
  delete page;
  SDL_Quit();
  EM_ASM({
    if (Module['felohopSave']) Module['felohopSave']();
  });
  emscripten_force_exit(status);
}

void AnimationFrame(void* data) {
  auto* page = static_cast<TPage*>(data);
  uint64_t wait = 0;
  switch (page->loop->Turn(wait)) {
    case IFrameLoop::TNext::Turn:
    case IFrameLoop::TNext::Tick:
      break;
    case IFrameLoop::TNext::Events:
      // The game stands still: the events go in now, and make a slot at the
      // next frame when any came.
      page->loop->HandleEvents();
      break;
    case IFrameLoop::TNext::End:
      End(page);
      return;
  }
  if (page->loop->SaveChanges()) {
    EM_ASM({
      if (Module['felohopSave']) Module['felohopSave']();
    });
  }
}

}  // namespace

int RunFrameLoop(std::unique_ptr<IFrameLoop> loop) {
  // A finger steers as a relative mouse and taps (app/finger.h), instead of
  // SDL's mouse made of it, which would put the pointer under the finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  auto* page = new TPage{std::move(loop), {}};
  page->loop->AddListener(&page->state);
  // Frame rate 0: at the browser's animation frames. The call does not
  // return: the caller's stack is given up, and the page lives on the heap.
  emscripten_set_main_loop_arg(AnimationFrame, page, 0, 1);
  return 1;  // not reached
}

}  // namespace felohop
