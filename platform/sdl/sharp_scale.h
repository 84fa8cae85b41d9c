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

// Four window columns of a scaled row mixed in one step where the processor
// can (SSSE3): the converted pixel at Base and the next three hold the
// sources of all four.
struct TSharpBlock {
  int Base = 0;
  bool Fits = false;         // else the columns are mixed one by one
  uint8_t Shuffle[32] = {};  // each pixel's two sources, byte by byte
  uint8_t Weights[32] = {};  // and their weights
};

class TSharpScaler {
 public:
  // Prepares the scaling of a surface of the given size to the placement's
  // Width x Height; any size, larger or smaller than the surface.
  void Layout(int surfaceWidth, int surfaceHeight, const TPlacement& placement);

  // Draws every window pixel that the surface's rectangle `from` enters
  // into, clipped to the target, which must have 4 bytes per pixel with
  // 8-bit channels at byte boundaries (FixedBits set), or be RGB565. Returns
  // the target's rectangle that was drawn (empty when none).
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
  void LayoutBlocks();
  // Converts the surface row's pixels [from, to) into converted_.
  void ConvertRow(const uint16_t* in, int from, int to);
  // The surface row `row` converted and scaled across, over the picture's
  // columns [left, right) of the slot's row; returns column `left` of it.
  const uint32_t* ScaledRow(const TSurface& surface, int row, int left, int right, int slot);

  TPlacement placement_;
  TAxis across_;
  TAxis down_;
  std::vector<TSharpBlock> blocks_;  // block k: window columns 4k to 4k + 3
  const TPixelTarget* target_ = nullptr;
  std::vector<uint32_t> converted_;  // one surface row in the target's format
  std::vector<uint32_t> rows_[2];    // two scaled rows, reused as the output goes down
  int rowOf_[2] = {-1, -1};          // the surface row each holds
};

}  // namespace felohop
