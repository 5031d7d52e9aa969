/*
 * Checks the base class's cycle on its own: a probe controller takes its duty from the test
 * instead of from a reading, and runCycle() is called directly. The simulated world then shows the
 * result as trace lines, one for each part of the cycle that is not empty, and as the heater's
 * final state.
 */
#include "control/temperature_controller.h"

#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

// Controllers are never destroyed through the base: deleting through it must not compile.
static_assert(!std::is_destructible<TemperatureController>::value);
// The destructor is protected and not virtual, which suffices because a controller is destroyed
// only as its own derived type.
static_assert(!std::has_virtual_destructor<TemperatureController>::value);

// A controller that leaves the duty to the test and shows the base's own state to it.
class ProbeController final : public TemperatureController {
 public:
  void prepare() override {}
  // Exists only to make the class concrete; these tests never call it.
  std::int16_t control() override { return 0; }
  std::int16_t duty() const { return duty_; }
  std::int16_t setpoint() const { return setpoint_; }
  std::int32_t cycleHandle() const { return cycleHandle_; }
};

// A probe wired to the heater and thermometer, in a world set by each test.
class TemperatureControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    controller.setThermometer(&thermometer);
    controller.setHeater(&heater);
  }

  Thermometer thermometer;
  Heater heater;
  ProbeController controller;
};

struct CycleCase {
  std::int16_t period;
  std::int16_t duty;
  // In each case the opposite of what the cycle's first part sets, so a missing switch shows.
  std::uint8_t heaterBefore;
  Lines lines;
  std::uint8_t heaterAfter;
};

// For 45 s at 33 %, 45 × 33 / 100 = 14.85 truncates to 14 s on, leaving 31 s off. The water rises
// from 70 to 71.1667, then falls to 70.9083, and the two parts still add up to the period.
TEST_F(TemperatureControllerTest, RunCycleSplitsThePeriodIntoAnOnAndAnOffPart) {
  const CycleCase kCases[] = {
      {60, 100, 0, {"18:31:00 = 75"}, 1},
      {60, 0, 1, {"18:31:00 = 69.5"}, 0},
      {60, 30, 0, {"18:30:18 = 71.5", "18:31:00 = 71.15"}, 0},
      {60, 50, 0, {"18:30:30 = 72.5", "18:31:00 = 72.25"}, 0},
      {60, 70, 0, {"18:30:42 = 73.5", "18:31:00 = 73.35"}, 0},
      {60, 99, 0, {"18:30:59 = 74.9167", "18:31:00 = 74.9083"}, 0},
      {60, 1, 1, {"18:31:00 = 69.5"}, 0},  // 0.6 s on truncates to none
      {45, 33, 0, {"18:30:14 = 71.1667", "18:30:45 = 70.9083"}, 0},
      {30, 100, 0, {"18:30:30 = 72.5"}, 1},
  };
  for (const CycleCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "period " << c.period << ", duty " << c.duty);
    setWorld("18:30:00", 70.0, c.heaterBefore);
    trace.clear();
    controller.setPeriod(c.period);
    controller.setDuty(c.duty);

    controller.runCycle();

    EXPECT_EQ(trace.lines(), c.lines);
    EXPECT_EQ(WaterModel::instance().heaterOn, c.heaterAfter);
  }
}

// With a period of 0 both parts are empty, so a cycle run before setPeriod() would switch nothing
// and pass no time.
TEST(TemperatureController, AFreshControllerHasNoPeriodDutySetpointOrCycle) {
  const ProbeController fresh;
  EXPECT_EQ(fresh.period(), 0);
  EXPECT_EQ(fresh.duty(), 0);
  EXPECT_EQ(fresh.setpoint(), 0);
  EXPECT_EQ(fresh.cycleHandle(), 0);
}

TEST_F(TemperatureControllerTest, TheCycleHandleIsBackAtZeroAfterEveryCycle) {
  controller.setPeriod(60);
  // 0 and 100 each skip one part of the cycle; 42 runs both, 25 s on and 35 s off.
  for (const int duty : {0, 42, 100}) {
    SCOPED_TRACE(duty);
    controller.setDuty(static_cast<std::int16_t>(duty));
    controller.runCycle();
    EXPECT_EQ(controller.cycleHandle(), 0);
  }
}

TEST(CycleHandle, OpenStoresOneAndBothServicesReportSuccess) {
  std::int32_t handle = 0;
  EXPECT_EQ(openCycleHandle(&handle), 0);
  EXPECT_EQ(handle, 1);
  EXPECT_EQ(closeCycleHandle(handle), 0);
}

}  // namespace

}  // namespace pot
