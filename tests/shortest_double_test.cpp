// The browser build writes the dump's doubles with its own shortest form
// (its C++ library has no floating-point std::to_chars): it must give the
// very text that the native build's std::to_chars gives, or the dumps of the
// two builds part.
#include "app/shortest_double.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace felohop {
namespace {

std::string Library(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Own(double value) {
  char text[64];
  return std::string(text, WriteShortestDouble(text, text + sizeof text, value));
}

// Compares every value, reports the first few that differ and fails on any.
void ExpectSameText(const std::vector<double>& values) {
  int differing = 0;
  for (double value : values) {
    const std::string own = Own(value);
    EXPECT_LE(own.size(), 24U) << own;
    if (own == Library(value)) continue;
    if (++differing <= 10)
      ADD_FAILURE() << std::hexfloat << value << ": std::to_chars " << Library(value) << ", own "
                    << own;
  }
  EXPECT_EQ(differing, 0) << "of " << values.size() << " values";
}

TEST(ShortestDouble, WritesWhatToCharsWritesForItsHardCases) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMinNormal = std::numeric_limits<double>::min();
  constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
  struct TCase {
    double Value;
    const char* Text;
  };
  const TCase cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-27.5, "-27.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      // The fixed form while it is not longer than the exponent form.
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {0.000123, "0.000123"},
      {1.5e-7, "1.5e-07"},
      {10000.0, "10000"},
      {100000.0, "1e+05"},
      {123456789012345.0, "123456789012345"},
      {1e16, "1e+16"},
      // A whole number in the fixed form has all its digits, not the
      // shortest ones ("12345678901234568") padded with zeros.
      {123456789012345680000.0, "123456789012345683968"},
      {1e23, "1e+23"},
      {kMax, "1.7976931348623157e+308"},
      {kMinNormal, "2.2250738585072014e-308"},
      {kMinSubnormal, "5e-324"},
      {-kMinSubnormal * 3, "-1.5e-323"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Library(c.Value), c.Text) << "the table itself";
    EXPECT_EQ(Own(c.Value), c.Text);
  }
}

// At a power of two the range of decimals that read back is lopsided (the
// next double down is half as far as the next one up), and at a power of
// ten the number of digits changes: every one of them, with its neighbours.
TEST(ShortestDouble, WritesWhatToCharsWritesAtEveryPowerOfTwoAndTen) {
  std::vector<double> values;
  auto withNeighbours = [&](double value) {
    values.push_back(value);
    values.push_back(std::nextafter(value, 0.0));
    values.push_back(std::nextafter(value, HUGE_VAL));
    values.push_back(-value);
  };
  for (int power = -1074; power <= 1023; ++power) withNeighbours(std::ldexp(1.0, power));
  for (int power = -323; power <= 308; ++power) withNeighbours(std::pow(10.0, power));
  ExpectSameText(values);
}

TEST(ShortestDouble, WritesWhatToCharsWritesForManyValues) {
  std::mt19937_64 random(20261217);
  std::vector<double> values;
  // Any finite bit pattern, subnormals included.
  while (values.size() < 100000) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  // Values such as the game's: pixels and speeds in halves to 1/4096ths,
  // tenths summed, thirds.
  for (int i = 0; i < 40000; ++i) {
    const double whole = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000);
    values.push_back(std::ldexp(whole, -static_cast<int>(random() % 13)));
    values.push_back(whole * 0.1);
    values.push_back(whole / 3);
  }
  ExpectSameText(values);
}

}  // namespace
}  // namespace felohop
