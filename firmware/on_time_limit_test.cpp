#include "firmware/on_time_limit.h"

#include <algorithm>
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

// The most seconds on in any 3,600 in a row, counted a second at a time.
class LastHour {
 public:
  void add(std::uint32_t seconds, bool on) {
    for (std::uint32_t second = 0; second < seconds; ++second) {
      seconds_.push_back(on);
      on_ += on ? 1 : 0;
      if (seconds_.size() > 3600) {
        on_ -= seconds_.front() ? 1 : 0;
        seconds_.pop_front();
      }
      most_ = std::max(most_, on_);
    }
  }
  std::uint32_t most() const { return most_; }

 private:
  std::deque<bool> seconds_;
  std::uint32_t on_ = 0;
  std::uint32_t most_ = 0;
};

// A day, or until a limit trips, of stretches on and off of a second to ten minutes each,
// each stretch measured in pieces of up to 40 s, as the supervision's wakes measure it; the
// most seconds on in any hour.
std::uint32_t mostInAnHourOfARandomDay(std::mt19937& random) {
  std::uniform_int_distribution<std::uint32_t> length(1, 600);
  std::uniform_int_distribution<std::uint32_t> piece(1, 40);
  OnTime onTime{};
  LastHour lastHour;
  bool on = random() % 2 == 0;
  for (std::uint32_t elapsed = 0; elapsed < 24 * 3600; on = !on) {
    for (std::uint32_t stretch = length(random); stretch > 0;) {
      const std::uint32_t seconds = std::min(stretch, piece(random));
      lastHour.add(seconds, on);
      if (onTime.after(on, seconds) != Verdict::kWithin) return lastHour.most();
      stretch -= seconds;
      elapsed += seconds;
    }
  }
  return lastHour.most();
}

// However the on-time is cut up, the heater is on at most 1,380 s in any 60 minutes before
// a limit trips, and a piece past it.
TEST(OnTimeLimit, NoCuttingUpOfTheOnTimeGetsPast23MinutesInAnyHour) {
  std::mt19937 random(20270102);
  for (int run = 0; run < 200; ++run) {
    ASSERT_LE(mostInAnHourOfARandomDay(random), 1380U + 40U) << "run " << run;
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
