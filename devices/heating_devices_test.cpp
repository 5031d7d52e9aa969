/*
 * Checks the device proxies against the simulated state behind them. SetUp() starts each test at
 * 12:00:00 with 50.0-degree water and the heater off, values that a test can tell from changed
 * ones.
 */
#include "devices/heating_devices.h"

#include <gtest/gtest.h>

#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

class HeatingDevicesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    setWorld("12:00:00", 50.0, 0);
  }
};

TEST_F(HeatingDevicesTest, ThermometerReadsWholeDegreesTruncated) {
  const struct {
    double water;
    std::int16_t reading;
  } kCases[] = {{99.5, 99}, {100.0, 100}, {68.5, 68}, {25.0, 25}};
  const Thermometer thermometer;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.water);
    // Set directly in the model, so no time passes and the reading shows only the conversion.
    WaterModel::instance().waterTemperature = c.water;
    EXPECT_EQ(thermometer.read(), c.reading);
  }
}

TEST_F(HeatingDevicesTest, HeaterSwitchesTheWaterModelAndTheOutputWithoutTimePassing) {
  Heater heater;
  heater.on();
  EXPECT_EQ(WaterModel::instance().heaterOn, 1);
  EXPECT_TRUE(heaterOutputOn);
  heater.off();
  EXPECT_EQ(WaterModel::instance().heaterOn, 0);
  EXPECT_FALSE(heaterOutputOn);

  // Switching alone must leave water, time and trace as SetUp() left them; heating takes effect
  // only as time passes.
  EXPECT_EQ(WaterModel::instance().waterTemperature, 50.0);
  EXPECT_EQ(timeText(currentTime), "12:00:00");
  EXPECT_TRUE(trace.lines().empty());
}

TEST_F(HeatingDevicesTest, ClockStartsTheDayAtFiveInTheAfternoon) {
  // The constructor replaces the 12:00:00 from SetUp().
  const Clock clock;
  EXPECT_EQ(timeText(currentTime), "17:00:00");
  EXPECT_EQ(timeText(referenceTime), "03:10:25");

  TimeOfDay now;
  TimeOfDay reference;
  clock.now(now);
  clock.reference(reference);
  EXPECT_EQ(timeText(now), "17:00:00");
  EXPECT_EQ(timeText(reference), "03:10:25");
}

TEST_F(HeatingDevicesTest, ClockReadsTheTimeAsItPasses) {
  const Clock clock;
  // now() must read the shared time at each call: a copy kept from construction would still give
  // 17:00:00.
  passTime(42);
  TimeOfDay now;
  clock.now(now);
  EXPECT_EQ(timeText(now), "17:00:42");
}

TEST_F(HeatingDevicesTest, WarmTemperatureSelectorAlwaysGives65) {
  const WarmTemperatureSelector selector;
  for (int call = 0; call < 3; ++call) EXPECT_EQ(selector.temperature(), 65);
}

}  // namespace

}  // namespace pot
