// A main form on the headless back end, for the shell's tests. The asset lists
// are made so that every pattern of every picture is one solid colour of its
// own: a pixel read back from the surface tells which picture and pattern
// was drawn there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/asset_lists.h"
#include "game/fhFelo.h"
#include "game/fhMain.h"
#include "game/fhOya.h"
#include "game/tests/print_enums.h"
#include "platform/headless/headless.h"

namespace felohop::testing {

// What a colour on the surface stands for.
struct TDrawnPattern {
  std::string Picture;  // "" when nothing of the lists was drawn there
  int Pattern = -1;
};

// The asset lists, built once for the whole test program (they never change).
const TAssetLists& ColouredAssets();
// The picture and pattern whose colour this is.
TDrawnPattern WhatIsDrawn(uint16_t colour);
// The colour of a picture's pattern.
uint16_t ColourOf(const std::string& picture, int pattern);

// Reads cells of `width` pixels from (x, y) rightwards: each cell's top-left
// pixel names a pattern of `picture`; `first` is the character of pattern 0.
// A cell that shows something else reads as '.'.
std::string ReadCells(const TSurface& surface, int x, int y, int count, int width,
                      const std::string& picture, char first);

// The runs of one row: [from, to) and what is drawn there, background
// (colour 0) left out.
struct TRun {
  int From;
  int To;
  std::string Picture;
  int Pattern;
  bool operator==(const TRun&) const = default;
};
std::vector<TRun> RowRuns(const TSurface& surface, int y, int fromX, int toX);

class TShellHarness {
 public:
  THeadlessDisplay Display;
  THeadlessSound Sound;
  THeadlessSystem System{12345};
  TMemoryScoreFile Scores;
  std::unique_ptr<TMainForm> Form;

  TShellHarness();
  // FormCreate, then the application becomes active.
  void Start();
  // n timer ticks; the sounds and music of every tick are kept in SoundsSeen/MusicSeen.
  void Tick(int n = 1);
  // From the title into the first stage: one title frame, a click, one more tick.
  void StartGame();
  // Stops everything on the field from changing the shell's state on its own:
  // both cats out of play, the carriers in the given state, and one idle
  // balloon that nothing can pop, so that the stage is never cleared.
  void FreezeField(TOyaState carrierState);
  // A resting balloon added to BalloonList.
  TBalloonSprite* AddIdleBalloon(int x, int y);

  std::vector<std::string> SoundsSeen;
  std::vector<std::string> MusicSeen;
};

}  // namespace felohop::testing
