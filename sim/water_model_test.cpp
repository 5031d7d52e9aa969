#include "sim/water_model.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/world_test.h"

namespace pot {

namespace {

class WaterModelTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    setWorld("17:00:00", 25.0, 0);
  }
};

struct StepCase {
  const char* start;
  double water;
  std::uint8_t heaterOn;
  int seconds;
  const char* line;
  int reading;  // what the thermometer reads afterwards
};

TEST_F(WaterModelTest, EachStepMovesTheClockThenHeatsOrCoolsAndPrintsOneLine) {
  const StepCase kCases[] = {
      {"17:00:00", 25.0, 1, 60, "17:01:00 = 30", 30},
      {"17:14:00", 97.0, 1, 60, "17:15:00 = 100", 100},  // clamped to exactly 100
      {"17:15:00", 100.0, 1, 60, "17:16:00 = 100", 100},
      {"18:20:00", 68.5, 1, 42, "18:20:42 = 72", 72},  // 42 s add exactly 3.5
      {"18:20:42", 72.0, 0, 18, "18:21:00 = 71.85", 71},
      {"17:15:00", 100.0, 0, 60, "17:16:00 = 99.5", 99},
      {"01:30:00", 25.2, 0, 60, "01:31:00 = 25", 25},  // never below the room
      {"01:31:00", 25.0, 0, 60, "01:32:00 = 25", 25},
      {"23:59:00", 70.0, 0, 60, "00:00:00 = 69.5", 69},
      {"23:59:59", 30.0, 1, 1, "00:00:00 = 30.0833", 30},  // six significant digits
      {"12:00:00", 50.0, 0, 1, "12:00:01 = 49.9917", 49},
  };
  for (const StepCase& c : kCases) {
    SCOPED_TRACE(c.line);
    setWorld(c.start, c.water, c.heaterOn);
    trace.clear();

    EXPECT_EQ(passTime(c.seconds), 0);

    EXPECT_EQ(trace.lines(), Lines{c.line});
    EXPECT_EQ(WaterModel::instance().temperature(), c.reading);
  }
}

TEST_F(WaterModelTest, EveryStepOfOneToSixtySecondsLandsOnTheExactTime) {
  for (int seconds = 1; seconds <= 60; ++seconds) {
    SCOPED_TRACE(seconds);
    setWorld("10:00:00", 25.0, 0);
    passTime(seconds);
    char expected[32];
    std::snprintf(expected, sizeof expected, "10:%02d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(timeText(currentTime), expected);
  }
}

TEST_F(WaterModelTest, HeatingSplitIntoStepsAddsUpToTheWholeMinute) {
  setWorld("18:30:00", 70.0, 1);
  passTime(18);
  passTime(42);
  EXPECT_EQ(trace.lines(), (Lines{"18:30:18 = 71.5", "18:31:00 = 75"}));
}

// Every step of 0 to 60 seconds, heating and cooling, from temperatures with all kinds of
// rounding, gives to the bit what the model's formulas give: seconds × 50 / 600 added, or
// seconds × 5 / 600 taken off, then held to 100 and to the room's 25.
TEST_F(WaterModelTest, EveryStepGivesTheFormulasResultToTheBit) {
  WaterModel& model = WaterModel::instance();
  for (const double start : {25.0, 25.1, 30.0833333, 68.5, 71.85, 72.45, 96.0, 99.99, 100.0}) {
    for (int seconds = 0; seconds <= 60; ++seconds) {
      for (const std::uint8_t heating : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(::testing::Message()
                     << start << ", " << seconds << " s, heating " << int{heating});
        double expected = 0;
        if (heating != 0) {
          const double t = seconds * 50.0 / 600.0 + start;
          expected = t > 100.0 ? 100.0 : t;
        } else {
          const double t = start - seconds * 5.0 / 600.0;
          expected = t < 25.0 ? 25.0 : t;
        }
        model.waterTemperature = start;
        model.setHeating(heating);
        model.simulate(static_cast<std::uint16_t>(seconds));
        std::uint64_t got = 0;
        std::uint64_t want = 0;
        std::memcpy(&got, &model.waterTemperature, sizeof got);
        std::memcpy(&want, &expected, sizeof want);
        ASSERT_EQ(got, want) << model.waterTemperature << " against " << expected;
      }
    }
  }
}

TEST_F(WaterModelTest, AStepLongerThanAMinuteGoesAMinuteAtATime) {
  WaterModel& model = WaterModel::instance();
  model.setHeating(1);
  model.simulate(600);  // ten minutes at 5 °C each
  EXPECT_EQ(model.waterTemperature, 75.0);
  model.simulate(65535);  // held at the boil
  EXPECT_EQ(model.waterTemperature, 100.0);
  model.setHeating(0);
  model.simulate(150);  // 2.5 minutes at -0.5 °C
  EXPECT_EQ(model.waterTemperature, 98.75);
  EXPECT_EQ(trace.lines().size(), 3U);  // one line a call, however long the step
}

TEST_F(WaterModelTest, TemperatureTruncatesTowardZero) {
  const struct {
    double water;
    int reading;
  } kCases[] = {{99.5, 99}, {100.0, 100}, {72.4, 72}, {71.999, 71}, {25.0, 25}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.water);
    setWorld("17:00:00", c.water, 0);
    EXPECT_EQ(WaterModel::instance().temperature(), c.reading);
  }
}

TEST_F(WaterModelTest, SetHeatingStoresTheFlagWithoutTimePassing) {
  WaterModel& model = WaterModel::instance();
  model.setHeating(1);
  EXPECT_EQ(model.heaterOn, 1);
  model.setHeating(0);
  EXPECT_EQ(model.heaterOn, 0);
  EXPECT_EQ(model.waterTemperature, 25.0);
  EXPECT_TRUE(trace.lines().empty());
}

TEST_F(WaterModelTest, InstanceIsOneObject) {
  EXPECT_EQ(&WaterModel::instance(), &WaterModel::instance());
}

TEST_F(WaterModelTest, OversizedStepsAreReadBackAsTheirFirstTwoDigits) {
  // No caller passes these; the step text is cut to fit its buffer, never written past it.
  setWorld("10:00:00", 25.0, 0);
  passTime(12345);
  EXPECT_EQ(timeText(currentTime), "10:00:12");
}

// passTime's step is the text "00:00:%02d" of its argument, cut to fit eight characters and
// read back with "%2d"; it must land where that text would take the clock, for any argument.
TEST_F(WaterModelTest, StepLandsWhereItsTextReadBackTakesTheClock) {
  std::vector<int> arguments = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1};
  for (int seconds = -100000; seconds <= 100000; ++seconds) arguments.push_back(seconds);
  for (int power = 10; power <= 100000000; power *= 10) {
    for (const int near : {power - 1, power, power + 1}) {
      arguments.push_back(near);
      arguments.push_back(-near);
    }
  }
  for (const int seconds : arguments) {
    char stepText[TimeOfDay::kTextSize];
    std::snprintf(stepText, sizeof stepText, "00:00:%02d", seconds);
    const TimeOfDay expected = TimeOfDay("12:00:00").plus(TimeOfDay(stepText));
    currentTime = TimeOfDay("12:00:00");

    passTime(seconds);
    trace.clear();

    ASSERT_EQ(timeText(currentTime), timeText(expected)) << seconds;
  }
}

}  // namespace

}  // namespace pot
