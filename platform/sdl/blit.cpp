#include "platform/sdl/blit.h"

#include <algorithm>
#include <cstring>

namespace felohop {

TPlacement CentredPlacement(int surfaceWidth, int surfaceHeight, int targetWidth,
                            int targetHeight) {
  const int scale = std::max(1, std::min(targetWidth / surfaceWidth, targetHeight / surfaceHeight));
  return {(targetWidth - surfaceWidth * scale) / 2, (targetHeight - surfaceHeight * scale) / 2,
          scale};
}

namespace {

template <int R, int G, int B>
uint32_t Widen565(uint32_t p) {
  return (Widen5(p >> 11) << R) | (Widen6((p >> 5) & 63) << G) | (Widen5(p & 31) << B);
}

// Writes one converted row: count source pixels, each `scale` times.
template <typename Out, typename Convert>
void WriteRow(Out* out, const uint16_t* in, int count, int scale, Convert convert) {
  if (scale == 1) {
    for (int i = 0; i < count; ++i) out[i] = convert(in[i]);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const Out value = convert(in[i]);
    for (int k = 0; k < scale; ++k) *out++ = value;
  }
}

}  // namespace

TRect BlitToTarget(const TSurface& surface, TRect from, const TPixelTarget& target,
                   const TPlacement& placement) {
  const int s = placement.Scale;
  // Clip in source pixels: a pixel is copied when its whole square lies in the target.
  auto firstInside = [s](int origin) { return origin >= 0 ? 0 : (-origin + s - 1) / s; };
  auto endInside = [s](int origin, int size) { return (size - origin) / s; };
  from.Left = std::max({from.Left, 0, firstInside(placement.X)});
  from.Top = std::max({from.Top, 0, firstInside(placement.Y)});
  from.Right = std::min({from.Right, surface.Width(), endInside(placement.X, target.Width)});
  from.Bottom = std::min({from.Bottom, surface.Height(), endInside(placement.Y, target.Height)});
  if (from.Left >= from.Right || from.Top >= from.Bottom) return {};
  const TRect to{placement.X + from.Left * s, placement.Y + from.Top * s,
                 placement.X + from.Right * s, placement.Y + from.Bottom * s};
  const int count = from.Right - from.Left;
  const size_t rowBytes = static_cast<size_t>(count) * s * target.BytesPerPixel;
  const int r = target.RedShift, g = target.GreenShift, b = target.BlueShift;
  const uint32_t fixed = target.FixedBits;
  for (int y = from.Top; y < from.Bottom; ++y) {
    const uint16_t* in = surface.Row(y) + from.Left;
    uint8_t* first = target.Pixels +
                     static_cast<size_t>(to.Top + (y - from.Top) * s) * target.Pitch +
                     static_cast<size_t>(to.Left) * target.BytesPerPixel;
    auto* out32 = reinterpret_cast<uint32_t*>(first);
    if (target.BytesPerPixel == 2) {
      WriteRow(reinterpret_cast<uint16_t*>(first), in, count, s, [](uint16_t p) { return p; });
    } else if (r == 16 && g == 8 && b == 0) {
      // X11's and Windows' usual format, with shifts the compiler can see.
      WriteRow(out32, in, count, s, [=](uint16_t p) { return Widen565<16, 8, 0>(p) | fixed; });
    } else if (r == 0 && g == 8 && b == 16) {
      WriteRow(out32, in, count, s, [=](uint16_t p) { return Widen565<0, 8, 16>(p) | fixed; });
    } else {
      WriteRow(out32, in, count, s, [=](uint16_t p) {
        return (Widen5(p >> 11) << r) | (Widen6((p >> 5) & 63) << g) | (Widen5(p & 31) << b) |
               fixed;
      });
    }
    // The other rows of the pixels' squares are copies of the first.
    for (int k = 1; k < s; ++k)
      std::memcpy(first + static_cast<size_t>(k) * target.Pitch, first, rowBytes);
  }
  return to;
}

}  // namespace felohop
