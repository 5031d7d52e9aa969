/*
 * Runs one 60-second cycle for each case in a simulated world, then checks the returned error, the
 * trace and the heater state left behind. The controller is shared by the cases, so each one sets
 * the world, the trace and the setpoint afresh.
 */
#include "control/on_off_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

struct ControlCase {
  double water;
  std::int16_t setpoint;
  std::int16_t result;
  Lines lines;
  std::uint8_t heaterAfter;
};

using OnOffControllerTest = WorldTest;

TEST_F(OnOffControllerTest, HeatsFullyBelowTheSetpointAndNotAtOrAboveIt) {
  // From 64.9 the reading is 64, below 65, so the heater runs all 60 s; the water ends at 69.9,
  // read as 69, and 65 - 69 gives -4.
  const ControlCase kCases[] = {
      {25.0, 100, 70, {"17:01:00 = 30"}, 1},   {97.0, 100, 0, {"17:01:00 = 100"}, 1},
      {100.0, 100, 1, {"17:01:00 = 99.5"}, 0},  // cooled to 99.5, read as 99
      {65.7, 65, 0, {"17:01:00 = 65.2"}, 0},    // a reading equal to the setpoint: off
      {64.9, 65, -4, {"17:01:00 = 69.9"}, 1},
  };
  Thermometer thermometer;
  Heater heater;
  OnOffController controller;
  controller.setPeriod(60);
  controller.setThermometer(&thermometer);
  controller.setHeater(&heater);
  for (const ControlCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.water << " toward " << c.setpoint);
    setWorld("17:00:00", c.water, 0);
    trace.clear();
    controller.setSetpoint(c.setpoint);

    EXPECT_EQ(controller.control(), c.result);

    EXPECT_EQ(trace.lines(), c.lines);
    EXPECT_EQ(WaterModel::instance().heaterOn, c.heaterAfter);
  }
}

}  // namespace

}  // namespace pot
