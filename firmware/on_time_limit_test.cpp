#include "firmware/on_time_limit.h"

#include <cstdint>
#include <deque>
#include <random>
#include <utility>

#include <gtest/gtest.h>

namespace {

using on_time_limit::OnTime;
using on_time_limit::Verdict;

// Steps of `seconds`, on, from a cold start; the verdict after the last.
Verdict afterSteps(std::uint32_t steps, std::uint32_t seconds, std::uint32_t lastSeconds) {
  OnTime onTime{};
  for (std::uint32_t step = 0; step < steps; ++step) {
    const Verdict verdict = onTime.after(true, seconds);
    if (verdict != Verdict::kWithin) return verdict;
  }
  return onTime.after(true, lastSeconds);
}

TEST(OnTimeLimit, TripsAtTwentyMinutesOnAndNotASecondBefore) {
  EXPECT_EQ(afterSteps(19, 60, 59), Verdict::kWithin);   // 1,199 s
  EXPECT_EQ(afterSteps(19, 60, 60), Verdict::kTooLong);  // 1,200 s
  EXPECT_EQ(afterSteps(15, 60, 0), Verdict::kWithin);    // the longest boil, from 25 °C
  EXPECT_EQ(afterSteps(28, 42, 24), Verdict::kTooLong);  // keep-warm's steps of 42 s
  EXPECT_EQ(afterSteps(1199, 1, 1), Verdict::kTooLong);  // a second at a time
}

TEST(OnTimeLimit, AnUnbrokenStretchCountsFromTheLastBreak) {
  OnTime onTime{};
  EXPECT_EQ(onTime.after(true, 1000), Verdict::kWithin);
  EXPECT_EQ(onTime.after(false, 3600), Verdict::kWithin);  // and the hour forgets it
  EXPECT_EQ(onTime.stretch, 0U);
  EXPECT_EQ(onTime.inTheLastHour(), 0U);
  EXPECT_EQ(onTime.after(true, 1199), Verdict::kWithin);
  EXPECT_EQ(onTime.after(true, 1), Verdict::kTooLong);
}

// Short breaks hold off the unbroken limit, never the hour's: on with a break of a second
// every `on` seconds, it trips once the hour holds 20 minutes of on-time.
TEST(OnTimeLimit, BreaksOfASecondTripTheHoursLimitAtTwentyMinutesOn) {
  for (const std::uint32_t on : {59U, 30U, 5U, 1U}) {
    SCOPED_TRACE(on);
    OnTime onTime{};
    std::uint32_t onSeconds = 0;
    Verdict verdict = Verdict::kWithin;
    while (verdict == Verdict::kWithin && onSeconds < 3600) {
      verdict = onTime.after(true, on);
      onSeconds += on;
      if (verdict == Verdict::kWithin) verdict = onTime.after(false, 1);
    }
    EXPECT_EQ(verdict, Verdict::kTooLongInAnHour);
    EXPECT_GE(onSeconds, 1200U);
    EXPECT_LT(onSeconds, 1200U + on);
  }
}

// However the on-time is cut up, the heater is on at most 1,380 s in any 60 minutes before
// a limit trips: random stretches of on and off, a second to ten minutes each, each stretch
// measured in pieces of up to 40 s, as the supervision's wakes measure it.
TEST(OnTimeLimit, NoCuttingUpOfTheOnTimeGetsPast23MinutesInAnyHour) {
  std::mt19937 random(20270102);
  std::uniform_int_distribution<std::uint32_t> length(1, 600);
  std::uniform_int_distribution<std::uint32_t> piece(1, 40);
  for (int run = 0; run < 200; ++run) {
    OnTime onTime{};
    std::deque<std::pair<std::uint32_t, bool>> lastHour;  // the seconds of the last hour
    std::uint32_t lastHourOn = 0;
    std::uint32_t mostInAnHour = 0;
    Verdict verdict = Verdict::kWithin;
    bool on = random() % 2 == 0;
    for (std::uint32_t elapsed = 0; verdict == Verdict::kWithin && elapsed < 24 * 3600;) {
      std::uint32_t stretch = length(random);
      while (stretch > 0 && verdict == Verdict::kWithin) {
        const std::uint32_t seconds = std::min(stretch, piece(random));
        for (std::uint32_t second = 0; second < seconds; ++second) {
          lastHour.emplace_back(1, on);
          lastHourOn += on ? 1 : 0;
          if (lastHour.size() > 3600) {
            lastHourOn -= lastHour.front().second ? 1 : 0;
            lastHour.pop_front();
          }
          mostInAnHour = std::max(mostInAnHour, lastHourOn);
        }
        verdict = onTime.after(on, seconds);
        stretch -= seconds;
        elapsed += seconds;
      }
      on = !on;
    }
    ASSERT_LE(mostInAnHour, 1380U + 40U) << "run " << run;  // a piece past the trip at most
  }
}

// Keep-warm's long-run tenth, nearly a third of each minute, and 19 minutes on in every hour are
// all legitimate, however long.
TEST(OnTimeLimit, NineteenMinutesOnInEachHourAreWithinItForADay) {
  struct Cycle {
    std::uint32_t on;
    std::uint32_t off;
  };
  for (const Cycle cycle : {Cycle{6, 54}, Cycle{19, 41}, Cycle{19 * 60, 41 * 60}}) {
    SCOPED_TRACE(cycle.on);
    OnTime onTime{};
    for (std::uint32_t elapsed = 0; elapsed < 24 * 3600; elapsed += cycle.on + cycle.off) {
      ASSERT_EQ(onTime.after(true, cycle.on), Verdict::kWithin);
      ASSERT_EQ(onTime.after(false, cycle.off), Verdict::kWithin);
    }
  }
}

}  // namespace
