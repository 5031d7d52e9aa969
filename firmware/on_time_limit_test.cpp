#include "firmware/on_time_limit.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using on_time_limit::onAfter;
using on_time_limit::tooLong;

// Steps of `seconds`, on, from the output off; whether the limit tripped at the last.
bool tripsAfter(std::uint32_t steps, std::uint32_t seconds, std::uint32_t lastSeconds) {
  std::uint32_t on = 0;
  for (std::uint32_t step = 0; step < steps; ++step) {
    on = onAfter(on, true, seconds);
    if (tooLong(on)) return true;
  }
  return tooLong(onAfter(on, true, lastSeconds));
}

TEST(OnTimeLimit, TripsAtTwentyMinutesOnAndNotASecondBefore) {
  EXPECT_FALSE(tripsAfter(19, 60, 59));  // 1,199 s
  EXPECT_TRUE(tripsAfter(19, 60, 60));   // 1,200 s
  EXPECT_FALSE(tripsAfter(15, 60, 0));   // the longest boil, from the room's 25 °C
  EXPECT_TRUE(tripsAfter(28, 42, 24));   // keep-warm's steps of 42 s, 1,200 s in all
}

TEST(OnTimeLimit, CountsFromTheLastBreak) {
  std::uint32_t on = onAfter(0, true, 1199);
  on = onAfter(on, false, 1);
  EXPECT_EQ(on, 0U);
  EXPECT_FALSE(tooLong(onAfter(on, true, 1199)));
}

}  // namespace
