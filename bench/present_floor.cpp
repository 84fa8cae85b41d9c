// The least an SDL game of this kind can cost: a 640 x 480 window whose
// surface gets one small rectangle every 33 ms, the events read once a
// tick, and an audio device open, nothing else. bench/peer_compare.sh
// measures it beside felohop (case "floor") to show how much of felohop's
// CPU is its own frame.
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <thread>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const bool audio = Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0;
  SDL_Window* window = SDL_CreateWindow("present_floor", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  if (!window) return 1;
  for (Uint32 frame = 0;; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      if (event.type == SDL_QUIT) {
        if (audio) Mix_CloseAudio();
        SDL_Quit();
        return 0;
      }
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
      SDL_Rect balloon{100, 100, 40, 50};
      SDL_FillRect(surface, &balloon, frame * 0x010203u);
      SDL_UpdateWindowSurfaceRects(window, &balloon, 1);
    }
  }
}
