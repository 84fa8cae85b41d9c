// Copying the 16-bit back surface into a window's pixels: converted to the
// window's own format and enlarged by a whole number (every back-surface
// pixel becomes a square of scale x scale) in one pass. Plain memory, so
// that the copy can be checked without a window.
#pragma once

#include <cstdint>

#include "engine/surface.h"

namespace felohop {

// A window's pixels. A 4-byte format has 8-bit channels at these shifts and
// always sets the bits of FixedBits (an alpha channel, fully opaque); a
// 2-byte one is RGB565 like the back surface.
struct TPixelTarget {
  uint8_t* Pixels = nullptr;
  int Pitch = 0;  // bytes from one row to the next
  int Width = 0;
  int Height = 0;
  int BytesPerPixel = 4;
  int RedShift = 16;
  int GreenShift = 8;
  int BlueShift = 0;
  uint32_t FixedBits = 0;
};

// Where the back surface lies in the window: its top-left corner, and its
// size there, which is a whole number (Scale) times the surface's or, when
// Scale is 0, any other size (TSharpScaler draws it).
struct TPlacement {
  int X = 0;
  int Y = 0;
  int Scale = 1;
  int Width = 0;  // in window pixels
  int Height = 0;
};

// The placement that shows the surface as large as whole numbers allow,
// centred: the window's own size in a 640 x 480 window, twice that on a
// 1280 x 960 screen or larger, and the unscaled picture centred on anything
// smaller (a window smaller than the surface cuts its edges).
TPlacement CentredPlacement(int surfaceWidth, int surfaceHeight, int targetWidth, int targetHeight);

// The placement that fills the window with the surface, its shape kept:
// the largest picture of the surface's proportions that fits, centred
// (1024 x 768 on a 1366 x 768 screen, 1440 x 1080 on 1920 x 1080). Scale is
// the whole number when the picture is exactly that many times the surface.
TPlacement FilledPlacement(int surfaceWidth, int surfaceHeight, int targetWidth, int targetHeight);

// The display pixel under window point (x, y), for a surface of the given
// size; points outside the picture give coordinates outside the surface.
void WindowToSurface(const TPlacement& placement, int surfaceWidth, int surfaceHeight, int x, int y,
                     int& surfaceX, int& surfaceY);
// The window point at the centre of display pixel (x, y).
void SurfaceToWindow(const TPlacement& placement, int surfaceWidth, int surfaceHeight, int x, int y,
                     int& windowX, int& windowY);

// The 8-bit value of a 5- or 6-bit channel, as SDL widens it.
inline uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// Converts count back-surface pixels into a 4-byte target's format.
void ConvertToTarget(const uint16_t* in, int count, const TPixelTarget& target, uint32_t* out);

// Copies the rectangle `from` of the surface to the target at the placement,
// clipped to the target. Returns the target's rectangle that changed (empty
// when none did).
TRect BlitToTarget(const TSurface& surface, TRect from, const TPixelTarget& target,
                   const TPlacement& placement);

}  // namespace felohop
