/*
 * Fills fake picture sheets with numbered colours and reads a drawn surface back through the same
 * numbering. One table, made on first use and shared by all harnesses, holds the lists handed to
 * the form together with both directions of the lookup, so painting and reading agree. The harness
 * methods drive the form directly: Start comes first, StartGame then expects the title, and
 * FreezeField works on actors that must already exist.
 */
#include "game/tests/shell_harness.h"

#include <map>

#include "assets/catalog.h"
#include "game/fhBalloon.h"
#include "game/fhFelo.h"
#include "game/fhOya.h"

namespace felohop::testing {

namespace {

// The two maps are inverses of each other, filled in the same loop step. ByPattern is keyed by
// picture name without its list, so a name used in two lists would keep only the later colour.
struct TColourTable {
  TAssetLists Lists;
  std::map<uint16_t, TDrawnPattern> ByColour;
  std::map<std::pair<std::string, int>, uint16_t> ByPattern;
};

// Colour number n as an exact RGB565 value: the 24-bit colour is chosen so
// that the conversion loses nothing, and its green never reaches 255 (the key).
void ColourBytes(int n, uint8_t rgb[3]) {
  // The low five bits of n go to red, the next six to green and the top five to blue, so n = 33
  // gives (8, 4, 0). Numbers stay distinct up to 65535 and wrap beyond that.
  rgb[0] = static_cast<uint8_t>((n & 31) << 3);
  rgb[1] = static_cast<uint8_t>(((n >> 5) & 63) << 2);
  rgb[2] = static_cast<uint8_t>(((n >> 11) & 31) << 3);
}

TColourTable MakeTable() {
  TColourTable table;
  // The counter is captured by reference and runs on through all the picture lists, so patterns of
  // different lists get different colours too.
  int next = 1;  // colour 0 stays the cleared surface
  auto pictures = [&](TDXImageList& list) {
    for (const catalog::PictureSpec& p : catalog::FindList(list.Name())->pictures) {
      std::vector<uint8_t> rgb(static_cast<size_t>(p.sheetWidth) * p.sheetHeight * 3);
      const int w = p.ItemWidth();
      const int h = p.ItemHeight();
      for (int pattern = 0; pattern < p.PatternTotal(); ++pattern) {
        const int n = next++;
        uint8_t bytes[3];
        ColourBytes(n, bytes);
        const uint16_t colour = Rgb565(bytes[0], bytes[1], bytes[2]);
        table.ByColour[colour] = {p.name, pattern};
        table.ByPattern[{p.name, pattern}] = colour;
        // Patterns are numbered row by row: with 4 columns, pattern 5 is painted in the second
        // column of the second row.
        const int left = (pattern % p.Columns()) * w;
        const int top = (pattern / p.Columns()) * h;
        for (int y = top; y < top + h; ++y)
          for (int x = left; x < left + w; ++x) {
            uint8_t* px = &rgb[(static_cast<size_t>(y) * p.sheetWidth + x) * 3];
            px[0] = bytes[0];
            px[1] = bytes[1];
            px[2] = bytes[2];
          }
      }
      list.Add(std::make_unique<TPictureItem>(p.name, p.sheetWidth, p.sheetHeight, p.patternWidth,
                                              p.patternHeight, p.transparent, rgb));
    }
  };
  // The shell only hands sounds to the device, which records their names.
  auto sounds = [](TDXWaveList& list) {
    for (const catalog::SoundSpec& s : catalog::FindList(list.Name())->sounds) {
      auto wave = std::make_unique<TWaveItem>();
      wave->Name = s.name;
      wave->Channels = s.channels;
      wave->Rate = s.rate;
      wave->Bits = s.bits;
      list.Add(std::move(wave));
    }
  };
  pictures(table.Lists.ImageList);
  sounds(table.Lists.DXWaveList);
  pictures(table.Lists.BalloonData);
  pictures(table.Lists.BgImage);
  pictures(table.Lists.FeloData);
  pictures(table.Lists.Bg2Image);
  sounds(table.Lists.BgMusic);
  return table;
}

const TColourTable& Table() {
  static const TColourTable table = MakeTable();
  return table;
}

}  // namespace

const TAssetLists& ColouredAssets() { return Table().Lists; }

TDrawnPattern WhatIsDrawn(uint16_t colour) {
  auto it = Table().ByColour.find(colour);
  return it == Table().ByColour.end() ? TDrawnPattern{} : it->second;
}

uint16_t ColourOf(const std::string& picture, int pattern) {
  // at() throws for an unknown picture or pattern, so a misspelt name fails the test instead of
  // yielding colour 0.
  return Table().ByPattern.at({picture, pattern});
}

std::string ReadCells(const TSurface& surface, int x, int y, int count, int width,
                      const std::string& picture, char first) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // No bounds are checked here: row y and each cell's first pixel must lie on the surface.
    const TDrawnPattern drawn = WhatIsDrawn(surface.Row(y)[x + i * width]);
    text += drawn.Picture == picture ? static_cast<char>(first + drawn.Pattern) : '.';
  }
  return text;
}

std::vector<TRun> RowRuns(const TSurface& surface, int y, int fromX, int toX) {
  std::vector<TRun> runs;
  const uint16_t* row = surface.Row(y);
  int x = fromX;
  while (x < toX) {
    const uint16_t colour = row[x];
    // The scan passes at least one pixel, because row[x] matches itself, so the outer loop ends.
    // Two equal digits side by side share a colour and come back as one run.
    int end = x;
    while (end < toX && row[end] == colour) ++end;
    if (colour != 0) {
      const TDrawnPattern drawn = WhatIsDrawn(colour);
      runs.push_back({x, end, drawn.Picture, drawn.Pattern});
    }
    x = end;
  }
  return runs;
}

// Form is declared after the back-end objects, so they exist before it is built and outlive it.
TShellHarness::TShellHarness()
    : Form(std::make_unique<TMainForm>(Display, Sound, System, Scores, ColouredAssets())) {}

void TShellHarness::Start() {
  Form->FormCreate();
  Form->DXTimerActivate();
}

void TShellHarness::Tick(int n) {
  for (int i = 0; i < n; ++i) {
    Form->DXTimerTimer();
    SoundsSeen.insert(SoundsSeen.end(), Form->TickLog.Sounds.begin(), Form->TickLog.Sounds.end());
    MusicSeen.insert(MusicSeen.end(), Form->TickLog.Music.begin(), Form->TickLog.Music.end());
  }
}

void TShellHarness::StartGame() {
  Tick();
  Form->DXDrawClick();
  Tick();
}

void TShellHarness::FreezeField(TOyaState carrierState) {
  Form->Felo1->State = TCatState::Inactive;
  Form->Felo2->State = TCatState::Inactive;
  Form->LeftOya->State = carrierState;
  Form->LeftOya->Timer = 0;
  // Placed up and left of the surface's origin, away from the pixels the tests read. Each call
  // adds another balloon.
  AddIdleBalloon(-200, -200);
}

TBalloonSprite* TShellHarness::AddIdleBalloon(int x, int y) {
  auto* balloon = TSprite::Create<TBalloonSprite>(&Form->SpriteEngine);
  balloon->SetSheet(Form->BalloonData[0]);
  balloon->X = x;
  balloon->Y = y;
  Form->BalloonList.push_back(balloon);
  return balloon;
}

}  // namespace felohop::testing
