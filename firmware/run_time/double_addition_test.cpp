#include "firmware/run_time/double_addition.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The host's FPU adds in IEEE 754 binary64, rounded to nearest: the sum to match bit for bit,
// or a NaN for a NaN.
void expectAdds(std::uint64_t a, std::uint64_t b) {
  const double expected = fromBits(a) + fromBits(b);
  const std::uint64_t sum = double_addition::add(a, b);
  if (std::isnan(expected)) {
    ASSERT_TRUE(std::isnan(fromBits(sum))) << std::hex << a << " + " << b;
  } else {
    ASSERT_EQ(sum, bitsOf(expected)) << std::hex << a << " + " << b;
  }
}

using Limits = std::numeric_limits<double>;

TEST(DoubleAddition, GivesTheFpusSumAtTheEdges) {
  const double kEdges[] = {0.0,
                           1.0,
                           1.5,
                           2.0,
                           3.0,
                           0.1,
                           1.0 + Limits::epsilon(),
                           1.0 - Limits::epsilon() / 2,
                           Limits::denorm_min(),
                           2 * Limits::denorm_min(),
                           Limits::min() - Limits::denorm_min(),  // the largest subnormal
                           Limits::min(),
                           Limits::max(),
                           Limits::max() / 2,
                           Limits::infinity(),
                           Limits::quiet_NaN(),
                           25.0,
                           100.0,
                           71.85,
                           1e300,
                           1e-300};
  for (const double x : kEdges) {
    for (const double y : kEdges) {
      for (const double sx : {1.0, -1.0}) {
        for (const double sy : {1.0, -1.0}) expectAdds(bitsOf(sx * x), bitsOf(sy * y));
      }
    }
  }
}

// A NaN that comes out is quiet: infinities of opposite signs give the default quiet NaN, the
// Arm run-time library's (x86's has its sign set), and a signalling NaN comes back quiet, with
// its payload, whichever side it is on.
TEST(DoubleAddition, GivesQuietNaNs) {
  constexpr std::uint64_t kInfinity = 0x7FF0000000000000ULL;
  constexpr std::uint64_t kQuiet = 1ULL << 51;
  constexpr std::uint64_t kSign = 1ULL << 63;
  EXPECT_EQ(double_addition::add(kInfinity, kInfinity | kSign), kInfinity | kQuiet);
  EXPECT_EQ(double_addition::add(kInfinity | kSign, kInfinity), kInfinity | kQuiet);
  constexpr std::uint64_t kSignalling = kInfinity | 5;
  EXPECT_EQ(double_addition::add(kSignalling, bitsOf(1.0)), kSignalling | kQuiet);
  EXPECT_EQ(double_addition::add(bitsOf(-1.0), kSignalling), kSignalling | kQuiet);
}

TEST(DoubleAddition, GivesTheFpusSumForRandomOperands) {
  std::mt19937_64 random(20261220);
  for (int i = 0; i < 3000000; ++i) {
    const std::uint64_t a = random();
    std::uint64_t b = random();
    // Exponents near each other too, where the significands overlap and cancel: the same
    // exponent field, give or take a few, with random fractions and signs.
    if (i % 2 == 0) {
      const std::uint64_t near = (a >> 52 & 0x7FF) + (random() % 9) - 4;
      b = (b & ~(0x7FFULL << 52)) | (near & 0x7FF) << 52;
    }
    if (i % 4 == 1) b = (a & ~0xFFFULL) | (b & 0xFFF);  // a few last bits apart
    expectAdds(a, b);
  }
}

TEST(DoubleAddition, GivesTheFpusSumForTheWaterModelsSteps) {
  // Every reading that the trace can hold, with every step's gain and loss.
  for (int hundredths = 2500; hundredths <= 10000; ++hundredths) {
    const double temperature = hundredths / 100.0;
    for (int seconds = 0; seconds <= 60; ++seconds) {
      expectAdds(bitsOf(seconds * 50.0 / 600.0), bitsOf(temperature));
      expectAdds(bitsOf(temperature), bitsOf(seconds * -5.0 / 600.0));
    }
  }
}

}  // namespace
