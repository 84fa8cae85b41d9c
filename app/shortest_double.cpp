#include "app/shortest_double.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace felohop {
namespace {

// A decimal number: Digits x 10^Exponent.
struct TDecimal {
  uint64_t Digits;
  int Exponent;
};

double Read(TDecimal decimal) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(decimal.Digits),
                decimal.Exponent);
  return std::strtod(text, nullptr);
}

// The positive value rounded to `precision` significant digits, to the
// nearest (ties to even), as the C library's exact %e conversion rounds.
TDecimal Nearest(double magnitude, int precision) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
  uint64_t digits = 0;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits = digits * 10 + static_cast<uint64_t>(*p - '0');
  return {digits, std::atoi(p + 1) - (precision - 1)};
}

// The decimal of `precision` significant digits that reads back as the
// positive value, nearest to it, if there is one: the nearest p-digit
// decimal, or the next one up. The range of decimals that read back is
// lopsided at a power of two, where the next double down is half as far as
// the next one up: the nearest decimal may then lie just below the range
// while the next one up lies inside. Elsewhere the range is centred on the
// value and holds the nearest whenever it holds any.
std::optional<TDecimal> ReadsBack(double magnitude, int precision) {
  const TDecimal nearest = Nearest(magnitude, precision);
  if (Read(nearest) == magnitude) return nearest;
  const TDecimal above{nearest.Digits + 1, nearest.Exponent};
  if (Read(above) == magnitude) return above;
  return std::nullopt;
}

// The fewest significant digits that read back as the positive value.
TDecimal Shortest(double magnitude) {
  if (magnitude >= std::numeric_limits<double>::min()) {
    // The decimals of 15 digits lie further apart than the range of decimals
    // that read back as one normal double (at least 1e-15 of the value
    // against at most 2.2e-16), so at most one of them lies in it, and a
    // shorter decimal that reads back is that one with its trailing zeros
    // left out. 16 digits may give several, of which the nearest is the
    // one; 17 digits always read back.
    for (const int precision : {15, 16})
      if (std::optional<TDecimal> found = ReadsBack(magnitude, precision)) return *found;
    return Nearest(magnitude, 17);
  }
  // A subnormal double has fewer bits, so fewer digits may do, and several
  // decimals of one length may read back. A decimal of p digits is one of
  // p + 1 digits too, so the lengths that read back are all those from the
  // shortest on: a binary search finds it.
  int low = 1;
  int high = 17;
  TDecimal best = Nearest(magnitude, 17);
  while (low < high) {
    const int middle = (low + high) / 2;
    if (std::optional<TDecimal> found = ReadsBack(magnitude, middle)) {
      best = *found;
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return best;
}

char* Put(char* p, const char* text, size_t size) {
  std::memcpy(p, text, size);
  return p + size;
}

}  // namespace

char* WriteShortestDouble(char* first, char* /*last*/, double value) {
  char* p = first;
  if (std::signbit(value)) *p++ = '-';
  const double magnitude = std::fabs(value);
  if (magnitude == 0) {
    *p++ = '0';
    return p;
  }
  TDecimal decimal = Shortest(magnitude);
  while (decimal.Digits % 10 == 0) {
    decimal.Digits /= 10;
    ++decimal.Exponent;
  }
  char digits[24];
  const int count =
      std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(decimal.Digits));
  // The value is d.ddd x 10^power.
  const int power = decimal.Exponent + count - 1;
  const int powerDigits = std::abs(power) >= 100 ? 3 : 2;
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + powerDigits;
  int fixedLength = 0;
  if (power < 0)
    fixedLength = 1 - power + count;  // "0." and the zeros before the digits
  else
    fixedLength = count <= power + 1 ? power + 1 : count + 1;

  if (fixedLength <= scientificLength) {
    if (power < 0) {
      p = Put(p, "0.", 2);
      for (int i = 0; i < -power - 1; ++i) *p++ = '0';
      return Put(p, digits, static_cast<size_t>(count));
    }
    if (count <= power + 1) {
      // A whole number is written with all its digits, as printf's %.0f
      // writes it, not as its shortest digits padded with zeros.
      char whole[32];
      const int length = std::snprintf(whole, sizeof whole, "%.0f", magnitude);
      return Put(p, whole, static_cast<size_t>(length));
    }
    const size_t integral = static_cast<size_t>(power) + 1;
    p = Put(p, digits, integral);
    *p++ = '.';
    return Put(p, digits + integral, static_cast<size_t>(count) - integral);
  }
  *p++ = digits[0];
  if (count > 1) {
    *p++ = '.';
    p = Put(p, digits + 1, static_cast<size_t>(count - 1));
  }
  char exponent[8];
  const int length = std::snprintf(exponent, sizeof exponent, "e%c%0*d", power < 0 ? '-' : '+',
                                   powerDigits, std::abs(power));
  return Put(p, exponent, static_cast<size_t>(length));
}

}  // namespace felohop
