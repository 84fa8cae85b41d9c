#include "platform/sdl/blit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace felohop {

TPlacement CentredPlacement(int surfaceWidth, int surfaceHeight, int targetWidth,
                            int targetHeight) {
  const int scale = std::max(1, std::min(targetWidth / surfaceWidth, targetHeight / surfaceHeight));
  return {(targetWidth - surfaceWidth * scale) / 2, (targetHeight - surfaceHeight * scale) / 2,
          scale, surfaceWidth * scale, surfaceHeight * scale};
}

TPlacement FilledPlacement(int surfaceWidth, int surfaceHeight, int targetWidth, int targetHeight) {
  TPlacement p;
  // 64 bits: a screen's width times a surface's height may pass 2^31 in a test's extremes.
  if (static_cast<int64_t>(targetWidth) * surfaceHeight <=
      static_cast<int64_t>(targetHeight) * surfaceWidth) {
    p.Width = targetWidth;
    p.Height = static_cast<int>(static_cast<int64_t>(targetWidth) * surfaceHeight / surfaceWidth);
  } else {
    p.Height = targetHeight;
    p.Width = static_cast<int>(static_cast<int64_t>(targetHeight) * surfaceWidth / surfaceHeight);
  }
  p.Width = std::max(p.Width, 1);
  p.Height = std::max(p.Height, 1);
  p.X = (targetWidth - p.Width) / 2;
  p.Y = (targetHeight - p.Height) / 2;
  const int whole = p.Width / surfaceWidth;
  p.Scale = whole >= 1 && p.Width == surfaceWidth * whole && p.Height == surfaceHeight * whole
                ? whole
                : 0;
  return p;
}

namespace {

// a / b rounded towards minus infinity, b > 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void WindowToSurface(const TPlacement& placement, int surfaceWidth, int surfaceHeight, int x, int y,
                     int& surfaceX, int& surfaceY) {
  if (placement.Width <= 0 || placement.Height <= 0) {  // not laid out yet
    surfaceX = x;
    surfaceY = y;
    return;
  }
  // A point left of the picture stays left of it.
  surfaceX = static_cast<int>(
      FloorDiv(static_cast<int64_t>(x - placement.X) * surfaceWidth, placement.Width));
  surfaceY = static_cast<int>(
      FloorDiv(static_cast<int64_t>(y - placement.Y) * surfaceHeight, placement.Height));
}

void SurfaceToWindow(const TPlacement& placement, int surfaceWidth, int surfaceHeight, int x, int y,
                     int& windowX, int& windowY) {
  windowX = placement.X + static_cast<int>((2 * static_cast<int64_t>(x) + 1) * placement.Width /
                                           (2 * surfaceWidth));
  windowY = placement.Y + static_cast<int>((2 * static_cast<int64_t>(y) + 1) * placement.Height /
                                           (2 * surfaceHeight));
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

#if defined(__SSE2__)
// Eight pixels into the usual 32-bit layout (red at 16, green at 8, blue at 0).
inline void ConvertEightXrgb(const uint16_t* in, __m128i high, __m128i low, __m128i& first,
                             __m128i& second) {
  const __m128i five = _mm_set1_epi16(0x1F), six = _mm_set1_epi16(0x3F);
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i r5 = _mm_and_si128(_mm_srli_epi16(p, 11), five);
  const __m128i g6 = _mm_and_si128(_mm_srli_epi16(p, 5), six);
  const __m128i b5 = _mm_and_si128(p, five);
  const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
  const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
  const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
  const __m128i gb = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(g8, 8), b8), low);
  const __m128i r = _mm_or_si128(r8, high);
  first = _mm_unpacklo_epi16(gb, r);
  second = _mm_unpackhi_epi16(gb, r);
}
#endif

// One row into the usual 32-bit layout at scale 1, eight pixels at a time
// with SSE2. With `stream`, written past the caches where the row is
// aligned: the window's image is handed to the window system and not read
// again here, and a cache line fetched only to be overwritten is most of the
// cost of the copy.
bool WriteRowXrgb(uint32_t* out, const uint16_t* in, int count, uint32_t fixed, bool stream) {
#if defined(__SSE2__)
  int i = 0;
  const __m128i high = _mm_set1_epi16(static_cast<short>(fixed >> 16));
  const __m128i low = _mm_set1_epi16(static_cast<short>(fixed & 0xFFFF));
  const bool aligned = stream && (reinterpret_cast<uintptr_t>(out) & 15) == 0;
  for (; i + 8 <= count; i += 8) {
    __m128i first, second;
    ConvertEightXrgb(in + i, high, low, first, second);
    auto* to = reinterpret_cast<__m128i*>(out + i);
    if (aligned) {
      _mm_stream_si128(to, first);
      _mm_stream_si128(to + 1, second);
    } else {
      _mm_storeu_si128(to, first);
      _mm_storeu_si128(to + 1, second);
    }
  }
  for (; i < count; ++i) out[i] = Widen565<16, 8, 0>(in[i]) | fixed;
  return true;
#else
  (void)out, (void)in, (void)count, (void)fixed, (void)stream;
  return false;
#endif
}

}  // namespace

void ConvertToTarget(const uint16_t* in, int count, const TPixelTarget& target, uint32_t* out) {
  const int r = target.RedShift, g = target.GreenShift, b = target.BlueShift;
  const uint32_t fixed = target.FixedBits;
  if (r == 16 && g == 8 && b == 0) {
    if (!WriteRowXrgb(out, in, count, fixed, false))
      WriteRow(out, in, count, 1, [=](uint16_t p) { return Widen565<16, 8, 0>(p) | fixed; });
    return;
  }
  WriteRow(out, in, count, 1, [=](uint16_t p) {
    return (Widen5(p >> 11) << r) | (Widen6((p >> 5) & 63) << g) | (Widen5(p & 31) << b) | fixed;
  });
}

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
      if (s != 1 || !WriteRowXrgb(out32, in, count, fixed, true))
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
#if defined(__SSE2__)
  _mm_sfence();  // the streamed stores are seen before the window system is told
#endif
  return to;
}

}  // namespace felohop
