#include "platform/sdl/sharp_scale.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FELOHOP_X86 1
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

#if defined(FELOHOP_X86)
bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3") != 0;
  return has;
}
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}
#endif

// What the loops over the blocks of a row need: the period of blocks and
// where their pixels are.
struct TBlockRun {
  const TSharpBlockPair* Pairs;
  int PeriodBlocks;
  int PeriodShift;
  const uint32_t* From;  // the converted row
  const int* First;      // across: each column's surface pixel and weight
  const uint8_t* Weight;
  uint32_t* Out;  // the scaled row, by the picture's column
};

#if defined(FELOHOP_X86)
// Block k's four columns one by one.
inline void MixBlockByColumns(const TBlockRun& run, int k) {
  for (int i = 4 * k; i < 4 * k + 4; ++i)
    run.Out[i] = Mix(run.From[run.First[i]], run.From[run.First[i] + 1], run.Weight[i]);
}

// Block k (half `half` of its pair) from the four converted pixels at `pixels`.
__attribute__((target("ssse3"))) inline void MixBlockSsse3(const TBlockRun& run,
                                                           const TSharpBlockPair& pair, int half,
                                                           const uint32_t* pixels, int k) {
  const __m128i round = _mm_set1_epi16(kWeightOne / 2);
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
  __m128i mixed[2];
  for (int h = 0; h < 2; ++h) {
    const __m128i pairs = _mm_shuffle_epi8(
        p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair.Shuffle[h] + 16 * half)));
    const __m128i sums = _mm_maddubs_epi16(
        pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair.Weights[h] + 16 * half)));
    mixed[h] = _mm_srli_epi16(_mm_add_epi16(sums, round), 6);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(run.Out + 4 * k),
                   _mm_packus_epi16(mixed[0], mixed[1]));
}

// Block k from half `half` of its pair, `from` pointing at its period's
// converted pixels: in one step where its sources fit, else column by column.
__attribute__((target("ssse3"))) inline void MixOneBlock(const TBlockRun& run,
                                                         const TSharpBlockPair& pair, int half,
                                                         const uint32_t* from, int k) {
  if (pair.Fits[half])
    MixBlockSsse3(run, pair, half, from + pair.Base[half], k);
  else
    MixBlockByColumns(run, k);
}

// Blocks [k, end) of a row, one at a time.
__attribute__((target("ssse3"))) void MixBlocksSsse3(const TBlockRun& run, int k, int end) {
  int period = k / run.PeriodBlocks;
  int e = k - period * run.PeriodBlocks;
  size_t base = static_cast<size_t>(period) * run.PeriodShift;
  for (; k < end; ++k) {
    MixOneBlock(run, run.Pairs[e / 2], e & 1, run.From + base, k);
    if (++e == run.PeriodBlocks) {
      e = 0;
      base += run.PeriodShift;
    }
  }
}

// Blocks [k, end) of a row, two at a time: each 128-bit lane of the
// shuffle and the multiply-add takes one block, and the pack puts the
// lanes' pixels in order. The pair and the period's pixels are followed by
// pointer, so that a step is little more than its arithmetic.
__attribute__((target("avx2"))) void MixBlocksAvx2(const TBlockRun& run, int k, int end) {
  const int period = k / run.PeriodBlocks;
  int e = k - period * run.PeriodBlocks;
  const uint32_t* from = run.From + static_cast<size_t>(period) * run.PeriodShift;
  if ((e & 1) != 0 && k < end) {  // the second block of a pair on its own
    MixOneBlock(run, run.Pairs[e / 2], 1, from, k++);
    if (++e == run.PeriodBlocks) {
      e = 0;
      from += run.PeriodShift;
    }
  }
  const TSharpBlockPair* pair = run.Pairs + e / 2;
  const TSharpBlockPair* const periodEnd = run.Pairs + run.PeriodBlocks / 2;
  const __m256i round = _mm256_set1_epi16(kWeightOne / 2);
  for (; k + 2 <= end; k += 2) {
    if (pair->Fits[0] && pair->Fits[1]) {
      const __m256i p = _mm256_inserti128_si256(
          _mm256_castsi128_si256(
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + pair->Base[0]))),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + pair->Base[1])), 1);
      __m256i mixed[2];
      for (int h = 0; h < 2; ++h) {
        const __m256i pairs = _mm256_shuffle_epi8(
            p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair->Shuffle[h])));
        const __m256i sums = _mm256_maddubs_epi16(
            pairs, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pair->Weights[h])));
        mixed[h] = _mm256_srli_epi16(_mm256_add_epi16(sums, round), 6);
      }
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(run.Out + 4 * static_cast<size_t>(k)),
                          _mm256_packus_epi16(mixed[0], mixed[1]));
    } else {
      MixOneBlock(run, *pair, 0, from, k);
      MixOneBlock(run, *pair, 1, from, k + 1);
    }
    if (++pair == periodEnd) {
      pair = run.Pairs;
      from += run.PeriodShift;
    }
  }
  if (k < end) MixOneBlock(run, *pair, 0, from, k);
}

// out = a and b mixed by weight (1 to 63), eight pixels at a time; returns
// how many were written. (a * (64 - w) + b * w + 32) / 64 in each byte, as Mix.
__attribute__((target("avx2"))) int MixRowsAvx2(uint32_t* out, const uint32_t* a, const uint32_t* b,
                                                int count, int weight) {
  const __m256i weights =
      _mm256_set1_epi16(static_cast<short>(weight << 8 | (kWeightOne - weight)));
  const __m256i round = _mm256_set1_epi16(kWeightOne / 2);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i low = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(pa, pb), weights), round), 6);
    const __m256i high = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(pa, pb), weights), round), 6);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
  }
  return i;
}
#endif

// Writes count pixels of the rows a and b mixed by weight (a alone when 0).
// Through the caches, unlike the 1:1 rows of blit.cpp: the window system
// reads these lines right after the frame, and written past the caches
// they cost both processes more in the real window (docs/performance.md).
void WriteMixedRow(uint32_t* out, const uint32_t* a, const uint32_t* b, int count, int weight) {
  if (weight == 0) {
    std::memcpy(out, a, static_cast<size_t>(count) * sizeof *out);
    return;
  }
  int i = 0;
#if defined(FELOHOP_X86)
  if (HasAvx2()) i = MixRowsAvx2(out, a, b, count, weight);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i round = _mm_set1_epi16(kWeightOne / 2);
  // a + ((b - a) * w + 32) / 64 rounded down, the same as Mix.
  auto mix = [&](__m128i la, __m128i lb) {
    const __m128i d = _mm_mullo_epi16(_mm_sub_epi16(lb, la), w);
    return _mm_add_epi16(la, _mm_srai_epi16(_mm_add_epi16(d, round), 6));
  };
  for (; i + 4 <= count; i += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i low = mix(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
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

namespace {

// Block k: the picture's columns 4k to 4k + 3, as one step of SSSE3 mixes
// them from the converted pixels Base to Base + 3 (Shuffle and Weights
// halves as in TSharpBlockPair).
struct TBlock {
  int Base;
  bool Fits;
  uint8_t Shuffle[2][16];
  uint8_t Weights[2][16];
};

// The block can be mixed in one step when the sources of its four pixels
// lie within four converted pixels from the first one's: enlarging by 4/3
// or more, and often below.
TBlock MakeBlock(const std::vector<int>& first, const std::vector<uint8_t>& weights, int k) {
  TBlock block{};
  block.Base = first[4 * static_cast<size_t>(k)];
  block.Fits = true;
  for (int j = 0; j < 4; ++j) {
    const int i = 4 * k + j;
    const int weight = weights[static_cast<size_t>(i)];
    const int a = first[static_cast<size_t>(i)] - block.Base;
    const int b = weight ? a + 1 : a;
    if (b > 3) block.Fits = false;
    for (int c = 0; c < 4; ++c) {
      const int at = 8 * (j & 1) + 2 * c;
      block.Shuffle[j / 2][at] = static_cast<uint8_t>(4 * std::min(a, 3) + c);
      block.Shuffle[j / 2][at + 1] = static_cast<uint8_t>(4 * std::min(b, 3) + c);
      block.Weights[j / 2][at] = static_cast<uint8_t>(kWeightOne - weight);
      block.Weights[j / 2][at + 1] = static_cast<uint8_t>(weight);
    }
  }
  return block;
}

}  // namespace

void TSharpScaler::LayoutBlocks(int surfaceWidth) {
  const int width = placement_.Width;
  const int blocks = width / 4;
  std::vector<TBlock> all;
  all.reserve(static_cast<size_t>(blocks));
  for (int k = 0; k < blocks; ++k) all.push_back(MakeBlock(across_.First, across_.Weight, k));
  // The columns repeat every width / gcd columns, surfaceWidth / gcd
  // surface pixels on; a period of blocks holds a whole number of those.
  const int divisor = std::gcd(width, surfaceWidth);
  const int columns = width / divisor;
  periodBlocks_ = std::lcm(columns, 8) / 4;
  periodShift_ = surfaceWidth / divisor * (4 * periodBlocks_ / columns);
  auto repeats = [&](int k) {
    const TBlock& block = all[static_cast<size_t>(k)];
    const TBlock& before = all[static_cast<size_t>(k - periodBlocks_)];
    return block.Base == before.Base + periodShift_ && block.Fits == before.Fits &&
           std::memcmp(block.Shuffle, before.Shuffle, sizeof block.Shuffle) == 0 &&
           std::memcmp(block.Weights, before.Weights, sizeof block.Weights) == 0;
  };
  blocksEnd_ = periodBlocks_;
  while (blocksEnd_ < blocks && repeats(blocksEnd_)) ++blocksEnd_;
  // The last surface pixel has no right neighbour to mix with, which may
  // break the pattern in the row's last block. Any other break (or a period
  // as long as the row): every block of the row is kept.
  if (blocksEnd_ < blocks - 1 || periodBlocks_ > blocks) {
    periodBlocks_ = blocks + (blocks & 1);
    periodShift_ = 0;
    blocksEnd_ = blocks;
  }
  pairs_.assign(static_cast<size_t>(periodBlocks_ / 2), TSharpBlockPair{});
  for (int k = 0; k < std::min(periodBlocks_, blocks); ++k) {
    const TBlock& block = all[static_cast<size_t>(k)];
    TSharpBlockPair& pair = pairs_[static_cast<size_t>(k / 2)];
    const int half = k & 1;
    pair.Base[half] = block.Base;
    pair.Fits[half] = block.Fits;
    for (int h = 0; h < 2; ++h) {
      std::memcpy(pair.Shuffle[h] + 16 * half, block.Shuffle[h], 16);
      std::memcpy(pair.Weights[h] + 16 * half, block.Weights[h], 16);
    }
  }
}

void TSharpScaler::Layout(int surfaceWidth, int surfaceHeight, const TPlacement& placement) {
  placement_ = placement;
  across_.Layout(surfaceWidth, placement.Width);
  down_.Layout(surfaceHeight, placement.Height);
  LayoutBlocks(surfaceWidth);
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

void TSharpScaler::MixAcross(uint32_t* out, int left, int right) const {
  const TBlockRun run{pairs_.data(),        periodBlocks_,         periodShift_, converted_.data(),
                      across_.First.data(), across_.Weight.data(), out};
  auto mixOne = [&](int at) {
    out[at] = Mix(run.From[run.First[at]], run.From[run.First[at] + 1], run.Weight[at]);
  };
  int i = left;
#if defined(FELOHOP_X86)
  if (HasSsse3()) {
    // Whole blocks [first, end); the columns around them one by one.
    const int first = (left + 3) / 4;
    const int end = std::max(first, std::min(right / 4, blocksEnd_));
    for (; i < 4 * first; ++i) mixOne(i);
    if (HasAvx2())
      MixBlocksAvx2(run, first, end);
    else
      MixBlocksSsse3(run, first, end);
    i = std::max(i, 4 * end);
  }
#endif
  for (; i < right; ++i) mixOne(i);
}

const uint32_t* TSharpScaler::ScaledRow(const TSurface& surface, int row, int left, int right,
                                        int slot) {
  rowOf_[slot] = row;
  const int firstColumn = across_.First[static_cast<size_t>(left)];
  const int lastColumn =
      std::min(across_.First[static_cast<size_t>(right - 1)] + 1, surface.Width() - 1);
  ConvertRow(surface.Row(row), firstColumn, lastColumn + 1);
  MixAcross(rows_[slot].data(), left, right);  // indexed by the picture's column
  return rows_[slot].data() + left;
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
  // The columns drawn reach out to whole blocks of four where the picture
  // and the target allow: the few more pixels cost less than mixing the
  // edges column by column, and they come out as the window shows them.
  const int left = std::max((window.Left - p.X) & ~3, -p.X);
  const int right = std::min((window.Right - p.X + 3) & ~3, std::min(p.Width, target.Width - p.X));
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
  return window;
}

}  // namespace felohop
