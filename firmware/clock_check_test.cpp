#include "firmware/clock_check.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using clock_check::agree;

// What a clock of `hz` counts in `us` microseconds when it runs `permille` per mille fast
// (negative: slow).
constexpr std::uint64_t counted(std::uint64_t hz, std::uint64_t us, std::int64_t permille) {
  return hz * us * static_cast<std::uint64_t>(1000 + permille) / 1000 / 1000000;
}

struct Case {
  const char* what;
  std::uint32_t us;
  std::int64_t timerPermille;  // the timer's error against the other clock
  bool agrees;
};

class ClockCheck : public testing::TestWithParam<Case> {};

// The M4's case, both at 25 MHz, and a part whose timer and second clock differ in rate.
TEST_P(ClockCheck, CatchesATimerOffByMoreThanASixteenth) {
  const Case& c = GetParam();
  const auto cycles = static_cast<std::uint32_t>(counted(25000000, c.us, 0));
  EXPECT_EQ((agree<25000000, 25000000>(counted(25000000, c.us, c.timerPermille), cycles)), c.agrees)
      << c.what;
  const auto slowCycles = static_cast<std::uint32_t>(counted(32768, c.us, 0));
  EXPECT_EQ((agree<16000000, 32768>(counted(16000000, c.us, c.timerPermille), slowCycles)),
            c.agrees)
      << c.what << ", a 16 MHz timer against a 32,768 Hz clock";
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, ClockCheck,
    testing::Values(Case{"the same time, a window apart", 40000, 0, true},
                    Case{"the same time, a line's time apart", 1700, 0, true},
                    Case{"6 % slow", 40000, -60, true}, Case{"6 % fast", 40000, 60, true},
                    Case{"7 % slow", 40000, -70, false}, Case{"7 % fast", 40000, 70, false},
                    Case{"20 % slow", 40000, -200, false}, Case{"20 % fast", 40000, 200, false},
                    Case{"4 times slow", 40000, -750, false},
                    Case{"stopped", 40000, -1000, false}));

// A rate that the firmware believes 20 % wrong, either way: the timer counts 25 MHz, against
// the watchdog's 25 MHz, over the 40 ms between two feeds.
TEST(ClockCheck, CatchesARateBelievedTwentyPercentWrong) {
  constexpr std::uint64_t kTicks = 1000000;
  constexpr std::uint32_t kCycles = 1000000;
  EXPECT_TRUE((agree<25000000, 25000000>(kTicks, kCycles)));
  EXPECT_FALSE((agree<20000000, 25000000>(kTicks, kCycles)));
  EXPECT_FALSE((agree<30000000, 25000000>(kTicks, kCycles)));
}

// The two reads, a few instructions apart, may differ by a count of each clock and 10 us,
// however short the time between two feeds; and a time of 2^32 ticks or more, which no two
// feeds span, fails rather than overflows.
TEST(ClockCheck, AllowsTheReadsToLieApartAndNoMore) {
  // At 25 MHz both, a count of each and 10 us: 252 cycles, beyond a sixteenth.
  constexpr std::uint32_t kApart = 1 + 1 + 25 * clock_check::kReadsApartUs;
  constexpr std::uint32_t kCycles = 16000;  // 640 us, a sixteenth of it 1,000
  EXPECT_TRUE((agree<25000000, 25000000>(kCycles - 1000 - kApart, kCycles)));
  EXPECT_FALSE((agree<25000000, 25000000>(kCycles - 1000 - kApart - 1, kCycles)));
  EXPECT_TRUE((agree<25000000, 25000000>(kCycles + 1000 + kApart, kCycles)));
  EXPECT_FALSE((agree<25000000, 25000000>(kCycles + 1000 + kApart + 1, kCycles)));
  EXPECT_TRUE((agree<25000000, 25000000>(0, 0)));
  EXPECT_FALSE((agree<25000000, 25000000>(1ULL << 32, 0xFFFFFFFF)));
  EXPECT_FALSE((agree<25000000, 25000000>(1ULL << 40, 0xFFFFFFFF)));
}

}  // namespace
