#include "sim/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace pot {

namespace {

std::string ours(double value) {
  char text[kSixDigitTextSize];
  return std::string(text, sixDigitText(text, value));
}

std::string printfs(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(SixDigitText, WritesPrintfsGeneralNotation) {
  struct Case {
    double value;
    const char* text;
  };
  const Case kCases[] = {
      {71.85, "71.85"},
      {100.0, "100"},
      {30.083333333333332, "30.0833"},
      {0.0, "0"},
      {-0.0, "-0"},
      {-25.0, "-25"},
      {0.0001, "0.0001"},  // the smallest exponent in fixed notation
      {0.00001, "1e-05"},
      {123456.0, "123456"},  // the largest
      {1e6, "1e+06"},
      {999999.5, "1e+06"},  // rounded up into the next decade
      {9.9999996, "10"},
      {123456.5, "123456"},  // exactly halfway: to even
      {123457.5, "123458"},
      {25.03125, "25.0312"},
      {99.96875, "99.9688"},
      {1000005.0, "1e+06"},
      {1000015.0, "1.00002e+06"},
      {std::numeric_limits<double>::max(), "1.79769e+308"},
      {std::numeric_limits<double>::min(), "2.22507e-308"},
      {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
      {-1e-100, "-1e-100"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ours(c.value), c.text);
    EXPECT_EQ(ours(c.value), printfs(c.value));
  }
}

// Values exactly halfway between two six-digit results, which only an exact conversion
// rounds right: seven-digit integers ending in 5, and binary fractions with a 5 in the seventh
// digit (12345.25, 1234.125, 123.0625 and their neighbours).
TEST(SixDigitText, RoundsExactHalfwayCasesToEvenAsPrintfDoes) {
  int checked = 0;
  for (int n = 1000005; n < 10000000; n += 10 * 997) {
    ASSERT_EQ(ours(n), printfs(n)) << n;
    ++checked;
  }
  for (int shift = 1; shift <= 10; ++shift) {
    const double unit = std::ldexp(1.0, -shift);
    for (int n = 1; n < 2000000; n += 2 * 1009) {
      const double value = n * unit + 12345.0 / (1 << shift);
      ASSERT_EQ(ours(value), printfs(value)) << value;
      ASSERT_EQ(ours(-value), printfs(-value)) << value;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
}

// Every kind of double: normal and subnormal, of either sign and any exponent, the nans with
// any payload among them; and each power of ten with its neighbours, where the notation or
// the digit count turns.
TEST(SixDigitText, EqualsPrintfForAnyDouble) {
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 300000; ++i) {
    const double value = fromBits(random());
    ASSERT_EQ(ours(value), printfs(value)) << std::hexfloat << value;
  }
  for (int exponent = -323; exponent <= 308; ++exponent) {
    const double power = std::pow(10.0, exponent);
    for (const double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                               power * (1 - 5e-7), power * (1 - 4e-7)}) {
      ASSERT_EQ(ours(value), printfs(value)) << std::hexfloat << value;
    }
  }
  for (std::uint64_t bits = 1; bits < (std::uint64_t{1} << 52); bits = bits * 3 + 1) {
    ASSERT_EQ(ours(fromBits(bits)), printfs(fromBits(bits))) << bits;  // subnormal
  }
}

TEST(DecimalText, WritesDigitsWithoutPadding) {
  for (const std::uint32_t value : {0U, 7U, 10U, 65535U, 1000000U, 4294967295U}) {
    char text[kDecimalTextSize];
    EXPECT_EQ(std::string(text, decimalText(text, value)), std::to_string(value));
  }
}

}  // namespace

}  // namespace pot
