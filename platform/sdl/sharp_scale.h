// Enlarging the 16-bit back surface by a factor that is not a whole number
// and keeping pixel art sharp: each back-surface pixel is first taken the
// next whole number of times larger (nearest neighbour), and that picture
// is then brought down to the window's size by linear interpolation (the
// "sharp bilinear" of emulators). Inside a pixel's square the colour is the
// pixel's own; only the one window pixel that straddles the edge of two
// back-surface pixels mixes them, in proportion to how much of each it covers.
// Plain memory, like blit.h, so that it can be checked without a window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/surface.h"
#include "platform/sdl/blit.h"

namespace felohop {

// Two blocks of four picture columns, mixed from converted pixels in one
// step where the processor can (SSSE3 a block, AVX2 both): a shuffle puts
// each window pixel's two sources side by side, byte by byte, and a
// multiply-add weighs them. Half h holds window pixels 2h and 2h + 1 of
// each block, bytes 0-15 for the first block and 16-31 for the second.
struct TSharpBlockPair {
  uint8_t Shuffle[2][32] = {};
  uint8_t Weights[2][32] = {};
  int Base[2] = {};   // each block's first converted pixel, from its period's start
  bool Fits[2] = {};  // its sources lie within four pixels from Base; else column by column
};

class TSharpScaler {
 public:
  // Prepares the scaling of a surface of the given size to the placement's
  // Width x Height; any size, larger or smaller than the surface.
  void Layout(int surfaceWidth, int surfaceHeight, const TPlacement& placement);

  // Draws every window pixel that the surface's rectangle `from` enters
  // into, clipped to the target, which must have 4 bytes per pixel with
  // 8-bit channels at byte boundaries (FixedBits set), or be RGB565. Returns
  // the target's rectangle that was drawn (empty when none). A few columns
  // either side of it, up to the next multiple of four of the picture's
  // columns, may be written too, with the values they already show.
  TRect Scale(const TSurface& surface, TRect from, const TPixelTarget& target);
  // The target's rectangle that Scale would draw for `from`, without drawing.
  TRect WindowRect(TRect from, int surfaceWidth, int surfaceHeight, int targetWidth,
                   int targetHeight) const;

 private:
  // One direction of the scaling: window pixel i takes surface pixel
  // First[i], mixed with First[i] + 1 by Weight[i] / 64 (0: not at all).
  struct TAxis {
    std::vector<int> First;
    std::vector<uint8_t> Weight;
    // Begin[c]: the first window pixel that surface pixel c enters into;
    // End[c]: the first that takes nothing from c or anything before it.
    std::vector<int> Begin;
    std::vector<int> End;
    void Layout(int surfaceSize, int windowSize);
  };
  void LayoutBlocks(int surfaceWidth);
  // Converts the surface row's pixels [from, to) into converted_.
  void ConvertRow(const uint16_t* in, int from, int to);
  // The surface row `row` converted and scaled across, over the picture's
  // columns [left, right) of the slot's row; returns column `left` of it.
  const uint32_t* ScaledRow(const TSurface& surface, int row, int left, int right, int slot);
  // Columns [left, right) of a scaled row from converted_ into out (indexed
  // by the picture's column), block by block where the blocks allow.
  void MixAcross(uint32_t* out, int left, int right) const;

  TPlacement placement_;
  TAxis across_;
  TAxis down_;
  // The blocks repeat with the ratio of the picture's width to the
  // surface's (1.6 times: every 8 columns, 5 surface pixels on; 2.25 times:
  // every 36 columns, 16 on), so that one period of them is kept, a few
  // cache lines where the whole row's would be kilobytes read every frame.
  // Blocks from blocksEnd_ on (the row's last, where the right edge breaks
  // the pattern) are mixed column by column.
  std::vector<TSharpBlockPair> pairs_;  // pair q: blocks 2q and 2q + 1 of a period
  int periodBlocks_ = 0;                // even
  int periodShift_ = 0;                 // surface pixels from one period to the next
  int blocksEnd_ = 0;
  const TPixelTarget* target_ = nullptr;
  std::vector<uint32_t> converted_;  // one surface row in the target's format
  std::vector<uint32_t> rows_[2];    // two scaled rows, reused as the output goes down
  int rowOf_[2] = {-1, -1};          // the surface row each holds
};

}  // namespace felohop
