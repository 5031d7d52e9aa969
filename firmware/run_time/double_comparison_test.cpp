/*
 * Each pair of doubles goes through both the integer comparison and the host's own operators, and
 * the two orders must agree. Edge values meet one another under every pairing of signs, random bit
 * patterns reach the rest, and a sweep in hundredths crosses two bounds. The fixed seed makes a
 * failing pair come back on the next run.
 */
#include "firmware/run_time/double_comparison.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

using double_comparison::Order;

double fromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The order that the host's FPU gives, by its own comparisons.
Order fpuOrder(double a, double b) {
  if (a < b) return Order::kLess;
  if (a > b) return Order::kGreater;
  if (a == b) return Order::kEqual;
  // All three comparisons are false only where a NaN takes part.
  return Order::kUnordered;
}

void expectOrders(double a, double b) {
  ASSERT_EQ(double_comparison::compare(a, b), fpuOrder(a, b)) << a << " against " << b;
}

using Limits = std::numeric_limits<double>;

TEST(DoubleComparison, OrdersAsTheFpuAtTheEdges) {
  const double kEdges[] = {0.0,
                           Limits::denorm_min(),
                           Limits::min() - Limits::denorm_min(),  // the largest subnormal
                           Limits::min(),
                           1.0 - Limits::epsilon() / 2,
                           1.0,
                           1.0 + Limits::epsilon(),
                           25.0,
                           71.85,
                           100.0,
                           std::nextafter(100.0, 0.0),
                           std::nextafter(100.0, 200.0),
                           Limits::max(),
                           Limits::infinity(),
                           Limits::quiet_NaN(),
                           fromBits(0x7FF0000000000001),  // a signalling NaN's pattern
                           fromBits(0xFFFFFFFFFFFFFFFF)};
  for (const double x : kEdges) {
    for (const double y : kEdges) {
      for (const double sx : {1.0, -1.0}) {
        // copysign touches the sign bit alone, where a multiplication would turn the signalling
        // NaN quiet.
        for (const double sy : {1.0, -1.0})
          expectOrders(std::copysign(x, sx), std::copysign(y, sy));
      }
    }
  }
}

TEST(DoubleComparison, OrdersAsTheFpuForRandomOperands) {
  std::mt19937_64 random(20261221);
  for (int i = 0; i < 3000000; ++i) {
    const std::uint64_t a = random();
    std::uint64_t b = random();
    if (i % 4 == 1) b = (a & ~0xFFULL) | (b & 0xFF);    // a few last bits apart
    if (i % 4 == 2) b = a ^ (1ULL << 63);               // the same magnitude, either sign
    // The shift clears b's own top bit, so a's sign stands. For two negatives the larger magnitude
    // is the lesser: -2 against -1 gives kLess.
    if (i % 4 == 3) b = (a & (1ULL << 63)) | (b >> 1);  // the same sign
    // An ASSERT leaves only expectOrders, so without this wrapper the loop would run on after a
    // failure.
    ASSERT_NO_FATAL_FAILURE(expectOrders(fromBits(a), fromBits(b)));
  }
}

TEST(DoubleComparison, OrdersAsTheFpuForTheWaterModelsBounds) {
  // Every reading that the trace can hold, near each bound that the model compares it with.
  for (int hundredths = 2400; hundredths <= 10100; ++hundredths) {
    const double temperature = hundredths / 100.0;
    for (const double bound : {25.0, 100.0}) {
      expectOrders(temperature, bound);
      // At 2500 the reading is exactly 25.0 and equal to the bound; one step towards zero must
      // already be less.
      expectOrders(std::nextafter(temperature, 0.0), bound);
    }
  }
}

}  // namespace
