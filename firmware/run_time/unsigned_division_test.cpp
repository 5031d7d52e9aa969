/*
 * The bit-at-a-time division must match the host's / and % on crossed edge values and on random
 * pairs, with three results also proved at compile time. Divisor 0 is skipped throughout, as the
 * operators are undefined for it.
 */
#include "firmware/run_time/unsigned_division.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace {

using unsigned_division::divide;

void expectDivides(std::uint32_t dividend, std::uint32_t divisor) {
  const auto result = divide(dividend, divisor);
  ASSERT_EQ(result.quotient, dividend / divisor) << dividend << " / " << divisor;
  ASSERT_EQ(result.remainder, dividend % divisor) << dividend << " % " << divisor;
}

TEST(UnsignedDivision, GivesTheOperatorsQuotientAndRemainder) {
  const std::uint32_t kEdges[] = {0U,          1U,          2U,          3U,         9U,
                                  10U,         99U,         100U,        1000000U,   0x7FFFFFFFU,
                                  0x80000000U, 0x80000001U, 0xFFFFFFFEU, 0xFFFFFFFFU};
  for (const std::uint32_t dividend : kEdges) {
    for (const std::uint32_t divisor : kEdges) {
      if (divisor != 0) expectDivides(dividend, divisor);
    }
  }
  // Random pairs, with divisors of every size: the top bit set is where the remainder needs a
  // 33rd bit.
  std::mt19937 random(20261220);
  for (int i = 0; i < 2000000; ++i) {
    const auto dividend = static_cast<std::uint32_t>(random());
    // A shift of 0 to 31 spreads the divisors from 32 bits down to one; it can also leave 0, hence
    // the test below.
    const auto divisor = static_cast<std::uint32_t>(random() >> (random() % 32));
    if (divisor != 0) expectDivides(dividend, divisor);
  }
}

// Before the last bit the remainder is 0x7FFFFFFF; doubled with a 1 it is 0xFFFFFFFF, and
// subtracting the divisor leaves 1.
static_assert(divide(4294967295U, 4294967294U).quotient == 1);
static_assert(divide(4294967295U, 4294967294U).remainder == 1);
static_assert(divide(100, 7).quotient == 14 && divide(100, 7).remainder == 2);

}  // namespace
