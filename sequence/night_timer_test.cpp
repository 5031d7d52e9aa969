/*
 * Checks the night timer by writing the simulated time and asking at once whether the timer is
 * active, so no test waits for time to pass. Tables pair a time with the expected answer, with
 * probes one second apart around the edges because both ends of the window are excluded. Cases
 * that move the window each begin with a fresh timer, or one case's window would carry over into
 * the next.
 */
#include "sequence/night_timer.h"

#include <type_traits>

#include <gtest/gtest.h>

#include "devices/heating_devices.h"
#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

// Timers are never destroyed through the base: deleting through it must not compile.
static_assert(!std::is_destructible<Timer>::value);
static_assert(!std::has_virtual_destructor<Timer>::value);

struct Probe {
  const char* time;
  bool active;
};

constexpr Probe kNightWindow[] = {
    {"23:59:59", false}, {"00:00:00", false}, {"00:00:01", true},  {"00:01:00", true},
    {"02:30:00", true},  {"04:59:59", true},  {"05:00:00", false}, {"05:00:01", false},
    {"12:00:00", false}, {"17:00:00", false},
};

class NightTimerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    timer.setClock(&clock);
  }

  // `timer` made afresh on the clock and adjusted at `now`.
  NightTimer& adjustedAt(const char* now) {
    // The window and the enabled flag live in the timer, so assigning a new one restores both. It
    // also resets the clock pointer, which must be set again before adjust() reads the time.
    timer = NightTimer();
    timer.setClock(&clock);
    currentTime = TimeOfDay(now);
    timer.adjust();
    return timer;
  }

  bool activeAt(const char* time) {
    currentTime = TimeOfDay(time);
    return timer.isActive();
  }

  template <std::size_t N>
  void expectWindow(const Probe (&probes)[N]) {
    for (const Probe& probe : probes) {
      SCOPED_TRACE(probe.time);
      EXPECT_EQ(activeAt(probe.time), probe.active);
    }
  }

  Clock clock;
  NightTimer timer;
};

TEST_F(NightTimerTest, ActiveStrictlyBetweenMidnightAndFive) { expectWindow(kNightWindow); }

TEST_F(NightTimerTest, ToggleDisablesAndASecondToggleRestores) {
  timer.toggle();
  for (const Probe& probe : kNightWindow) {
    SCOPED_TRACE(probe.time);
    EXPECT_FALSE(activeAt(probe.time));
  }
  timer.toggle();
  expectWindow(kNightWindow);
}

TEST_F(NightTimerTest, AdjustOutsideItsHoursLeavesTheWindow) {
  // 00:00:00 and 03:00:00 are the excluded ends of the hours in which adjust() acts.
  for (const char* now : {"00:00:00", "03:00:00", "04:00:00", "17:00:00", "23:59:59"}) {
    SCOPED_TRACE(now);
    adjustedAt(now);
    expectWindow(kNightWindow);
  }
}

TEST_F(NightTimerTest, AdjustShortlyAfterMidnightCoversMostOfTheDay) {
  adjustedAt("00:10:00");  // start 00:40:00, end 23:40:00 of the evening before
  const Probe kAdjusted[] = {
      {"00:10:00", false}, {"00:40:00", false}, {"00:40:01", true},  {"12:00:00", true},
      {"23:39:59", true},  {"23:40:00", false}, {"00:00:00", false},
  };
  expectWindow(kAdjusted);
}

// 00:00:01 is the first time adjust() acts on: start 00:30:01, end 23:30:01.
TEST_F(NightTimerTest, AdjustAtTheFirstSecondAfterMidnightMovesTheWindow) {
  adjustedAt("00:00:01");
  const Probe kAdjusted[] = {
      {"00:30:01", false}, {"00:30:02", true}, {"12:00:00", true}, {"23:30:01", false}};
  expectWindow(kAdjusted);
}

TEST_F(NightTimerTest, AdjustFromHalfPastMidnightToThreeLeavesItNeverActive) {
  // At 01:00:00 the start becomes 01:30:00 and the end 00:30:00, so no time is both later than the
  // one and earlier than the other.
  for (const char* now : {"00:30:00", "01:00:00", "02:59:59"}) {
    SCOPED_TRACE(now);
    adjustedAt(now);
    for (const char* probe :
         {"00:00:01", "00:30:00", "01:15:00", "02:30:00", "04:00:00", "12:00:00", "23:59:59"}) {
      SCOPED_TRACE(probe);
      EXPECT_FALSE(activeAt(probe));
    }
  }
}

using TimerTest = WorldTest;

TEST_F(TimerTest, BaseIsNeverActive) {
  // The protected destructor rules out a local Timer, so an empty derived type stands in to reach
  // the base's own functions.
  struct PlainTimer final : Timer {};
  Clock clock;
  PlainTimer timer;
  timer.setClock(&clock);
  for (const char* time : {"00:00:01", "02:30:00", "12:00:00"}) {
    SCOPED_TRACE(time);
    currentTime = TimeOfDay(time);
    timer.toggle();
    timer.adjust();
    EXPECT_FALSE(timer.isActive());
  }
}

}  // namespace

}  // namespace pot
