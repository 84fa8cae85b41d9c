#include "platform/sdl/sharp_scale.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define FELOHOP_SSSE3 1
#endif

namespace felohop {
namespace {

// Weights count sixty-fourths, so that a weight pair fits the signed bytes
// that SSSE3's multiply-add takes.
constexpr int kWeightOne = 64;

// (a * (64 - weight) + b * weight + 32) / 64 in each byte.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = kWeightOne - weight;
  const uint32_t low = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00200020u) >> 6;
  const uint32_t high =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00200020u) >> 6;
  return (low & 0x00FF00FFu) | ((high & 0x00FF00FFu) << 8);
}

#if defined(FELOHOP_SSSE3)
bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3") != 0;
  return has;
}

// Window columns [from, to) of a scaled row, four at a time where a block
// fits: one shuffle puts each pixel's two sources side by side, byte by
// byte, and one multiply-add weighs them.
__attribute__((target("ssse3"))) int MixAcrossSsse3(uint32_t* out, const uint32_t* converted,
                                                    const TSharpBlock* blocks, int from, int to) {
  const __m128i half = _mm_set1_epi16(kWeightOne / 2);
  int i = (from + 3) & ~3;
  for (; i + 4 <= to; i += 4) {
    const TSharpBlock& block = blocks[i / 4];
    if (!block.Fits) return i;
    const __m128i pixels =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(converted + block.Base));
    __m128i mixed[2];
    for (int k = 0; k < 2; ++k) {
      const __m128i pairs = _mm_shuffle_epi8(
          pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.Shuffle + 16 * k)));
      const __m128i sums = _mm_maddubs_epi16(
          pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(block.Weights + 16 * k)));
      mixed[k] = _mm_srli_epi16(_mm_add_epi16(sums, half), 6);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(mixed[0], mixed[1]));
  }
  return i;
}
#endif

// Writes count pixels of the rows a and b mixed by weight (a alone when 0).
// The window's image is handed to the window system and not read again
// here: aligned stretches are written past the caches (see blit.cpp).
void WriteMixedRow(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, int weight) {
  int i = 0;
#if defined(__SSE2__)
  while (i < count && (reinterpret_cast<uintptr_t>(out + i) & 15) != 0) {
    out[i] = Mix(a[i], b[i], static_cast<uint32_t>(weight));
    ++i;
  }
  if (weight == 0) {
    for (; i + 4 <= count; i += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)));
  } else {
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i half = _mm_set1_epi16(kWeightOne / 2);
    // a + ((b - a) * w + 32) / 64 rounded down, the same as Mix.
    auto mix = [&](__m128i la, __m128i lb) {
      const __m128i d = _mm_mullo_epi16(_mm_sub_epi16(lb, la), w);
      return _mm_add_epi16(la, _mm_srai_epi16(_mm_add_epi16(d, half), 6));
    };
    for (; i + 4 <= count; i += 4) {
      const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      const __m128i low = mix(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero));
      const __m128i high = mix(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero));
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
  }
#endif
  for (; i < count; ++i) out[i] = Mix(a[i], b[i], static_cast<uint32_t>(weight));
}

// An XRGB8888 pixel as RGB565.
inline uint16_t Narrow(uint32_t p) {
  return static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}

}  // namespace

void TSharpScaler::TAxis::Layout(int surfaceSize, int windowSize) {
  // The surface is first taken `whole` times larger, the next whole number
  // at or above the factor; window pixel i then samples that picture at its
  // centre, u = (i + 1/2) * big / windowSize - 1/2 in its pixels, mixing the
  // two big pixels around u. They belong to one surface pixel except where
  // u lies in the last big pixel of one, before the next.
  const int whole = std::max(1, (windowSize + surfaceSize - 1) / surfaceSize);
  const int64_t big = static_cast<int64_t>(surfaceSize) * whole;
  First.resize(static_cast<size_t>(windowSize));
  Weight.resize(static_cast<size_t>(windowSize));
  for (int i = 0; i < windowSize; ++i) {
    // u * 2 * windowSize, in whole numbers so that every machine agrees.
    const int64_t scaled = (2 * static_cast<int64_t>(i) + 1) * big - windowSize;
    const int64_t denominator = 2 * static_cast<int64_t>(windowSize);
    const int64_t bigPixel = std::clamp<int64_t>(scaled / denominator, 0, big - 1);
    const int64_t fraction = scaled < 0 ? 0 : scaled - bigPixel * denominator;
    int first = static_cast<int>(bigPixel / whole);
    int weight = 0;
    if (bigPixel % whole == whole - 1 && first + 1 < surfaceSize) {
      weight = static_cast<int>((fraction * kWeightOne + denominator / 2) / denominator);
      if (weight >= kWeightOne) {
        ++first;
        weight = 0;
      }
    }
    First[static_cast<size_t>(i)] = first;
    Weight[static_cast<size_t>(i)] = static_cast<uint8_t>(weight);
  }
  // Both First and First + (Weight > 0) grow with i.
  Begin.assign(static_cast<size_t>(surfaceSize) + 1, windowSize);
  End.assign(static_cast<size_t>(surfaceSize) + 1, windowSize);
  int begun = 0;
  int ended = 0;
  for (int i = 0; i < windowSize; ++i) {
    const int first = First[static_cast<size_t>(i)];
    const int last = first + (Weight[static_cast<size_t>(i)] > 0 ? 1 : 0);
    while (begun <= last) Begin[static_cast<size_t>(begun++)] = i;
    while (ended <= first) End[static_cast<size_t>(ended++)] = i;
  }
}

void TSharpScaler::LayoutBlocks() {
  // Block k is window columns 4k to 4k + 3. It can be mixed in one step when
  // the sources of its four pixels lie within four converted pixels from
  // the first one's: enlarging by 4/3 or more, and often below.
  const int blocks = placement_.Width / 4;
  blocks_.assign(static_cast<size_t>(blocks), TSharpBlock{});
  for (int k = 0; k < blocks; ++k) {
    TSharpBlock& block = blocks_[static_cast<size_t>(k)];
    block.Base = across_.First[4 * static_cast<size_t>(k)];
    block.Fits = true;
    for (int j = 0; j < 4; ++j) {
      const int i = 4 * k + j;
      const int weight = across_.Weight[static_cast<size_t>(i)];
      const int a = across_.First[static_cast<size_t>(i)] - block.Base;
      const int b = weight ? a + 1 : a;
      if (b > 3) block.Fits = false;
      for (int c = 0; c < 4; ++c) {
        const int at = 8 * j + 2 * c;
        block.Shuffle[at] = static_cast<uint8_t>(4 * std::min(a, 3) + c);
        block.Shuffle[at + 1] = static_cast<uint8_t>(4 * std::min(b, 3) + c);
        block.Weights[at] = static_cast<uint8_t>(kWeightOne - weight);
        block.Weights[at + 1] = static_cast<uint8_t>(weight);
      }
    }
  }
}

void TSharpScaler::Layout(int surfaceWidth, int surfaceHeight, const TPlacement& placement) {
  placement_ = placement;
  across_.Layout(surfaceWidth, placement.Width);
  down_.Layout(surfaceHeight, placement.Height);
  LayoutBlocks();
  for (std::vector<uint32_t>& row : rows_) row.resize(static_cast<size_t>(placement.Width));
  // Room for a block's four pixels read from the row's last one.
  converted_.assign(static_cast<size_t>(surfaceWidth) + 4, 0);
}

void TSharpScaler::ConvertRow(const uint16_t* in, int from, int to) {
  const TPixelTarget& t = *target_;
  if (t.BytesPerPixel == 4) {
    ConvertToTarget(in + from, to - from, t, converted_.data() + from);
    return;
  }
  TPixelTarget xrgb;  // 565 targets are mixed in 8 bits a channel, then narrowed
  ConvertToTarget(in + from, to - from, xrgb, converted_.data() + from);
}

const uint32_t* TSharpScaler::ScaledRow(const TSurface& surface, int row, int left, int right,
                                        int slot) {
  rowOf_[slot] = row;
  const int firstColumn = across_.First[static_cast<size_t>(left)];
  const int lastColumn =
      std::min(across_.First[static_cast<size_t>(right - 1)] + 1, surface.Width() - 1);
  ConvertRow(surface.Row(row), firstColumn, lastColumn + 1);
  uint32_t* out = rows_[slot].data();  // indexed by the picture's column
  const int* first = across_.First.data();
  const uint8_t* weight = across_.Weight.data();
  const uint32_t* from = converted_.data();
  auto mixOne = [&](int at) { out[at] = Mix(from[first[at]], from[first[at] + 1], weight[at]); };
  int i = left;
#if defined(FELOHOP_SSSE3)
  if (HasSsse3()) {
    // Block by block; a block that does not fit (enlarging by less than
    // 4/3) is mixed column by column, and the blocks go on after it.
    for (; i < right && (i & 3) != 0; ++i) mixOne(i);
    while (i + 4 <= right) {
      i = MixAcrossSsse3(out, from, blocks_.data(), i, right);
      if (i + 4 > right) break;
      for (const int end = i + 4; i < end; ++i) mixOne(i);
    }
  }
#endif
  for (; i < right; ++i) mixOne(i);
  return out + left;
}

TRect TSharpScaler::WindowRect(TRect from, int surfaceWidth, int surfaceHeight, int targetWidth,
                               int targetHeight) const {
  const TPlacement& p = placement_;
  from.Left = std::max(from.Left, 0);
  from.Top = std::max(from.Top, 0);
  from.Right = std::min(from.Right, surfaceWidth);
  from.Bottom = std::min(from.Bottom, surfaceHeight);
  if (from.Left >= from.Right || from.Top >= from.Bottom || p.Width <= 0 || p.Height <= 0)
    return {};
  // Window pixels of the picture, clipped to the target.
  const int left = std::max(across_.Begin[static_cast<size_t>(from.Left)], -p.X);
  const int right = std::min(across_.End[static_cast<size_t>(from.Right)], targetWidth - p.X);
  const int top = std::max(down_.Begin[static_cast<size_t>(from.Top)], -p.Y);
  const int bottom = std::min(down_.End[static_cast<size_t>(from.Bottom)], targetHeight - p.Y);
  if (left >= right || top >= bottom) return {};
  return {p.X + left, p.Y + top, p.X + right, p.Y + bottom};
}

TRect TSharpScaler::Scale(const TSurface& surface, TRect from, const TPixelTarget& target) {
  const TPlacement& p = placement_;
  const TRect window =
      WindowRect(from, surface.Width(), surface.Height(), target.Width, target.Height);
  if (window.Left >= window.Right) return {};
  const int left = window.Left - p.X, right = window.Right - p.X;
  const int top = window.Top - p.Y, bottom = window.Bottom - p.Y;
  target_ = &target;
  rowOf_[0] = rowOf_[1] = -1;
  const int count = right - left;
  for (int j = top; j < bottom; ++j) {
    const int row = down_.First[static_cast<size_t>(j)];
    const int weight = down_.Weight[static_cast<size_t>(j)];
    // The two scaled rows at hand are reused while the output goes down;
    // a new one takes the place of the one this output row does not need.
    auto fetch = [&](int wanted, int keep) {
      for (int slot = 0; slot < 2; ++slot)
        if (rowOf_[slot] == wanted) return static_cast<const uint32_t*>(rows_[slot].data() + left);
      return ScaledRow(surface, wanted, left, right, rowOf_[0] == keep ? 1 : 0);
    };
    const uint32_t* a = fetch(row, weight ? row + 1 : -1);
    const uint32_t* b = weight ? fetch(row + 1, row) : a;
    uint8_t* line = target.Pixels + static_cast<size_t>(p.Y + j) * target.Pitch;
    if (target.BytesPerPixel == 4) {
      WriteMixedRow(reinterpret_cast<uint32_t*>(line) + p.X + left, a, b, count, weight);
    } else {
      uint16_t* out = reinterpret_cast<uint16_t*>(line) + p.X + left;
      for (int i = 0; i < count; ++i)
        out[i] = Narrow(Mix(a[i], b[i], static_cast<uint32_t>(weight)));
    }
  }
#if defined(__SSE2__)
  _mm_sfence();  // the streamed stores are seen before the window system is told
#endif
  return window;
}

}  // namespace felohop
