#include "control/rule_table_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

class RuleTableControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    controller.setPeriod(60);
    controller.setSetpoint(65);
    controller.setThermometer(&thermometer);
    controller.setHeater(&heater);
  }

  Thermometer thermometer;
  Heater heater;
  RuleTableController controller;
};

TEST_F(RuleTableControllerTest, FirstCycleComparesAgainstZero) {
  setWorld("17:18:00", 99.5, 1);
  // Reading 99: change 99 and error -34 leave the heater off.
  EXPECT_EQ(controller.control(), -34);
  EXPECT_EQ(trace.lines(), Lines{"17:19:00 = 99"});
  EXPECT_EQ(WaterModel::instance().heaterOn, 0);
}

// At 4 °C the change from 0 is a fast rise (heater off at an error of 2); from a reading of 1
// it would be a rise of 3, and 30 % on.
TEST_F(RuleTableControllerTest, FirstChangeAtTheEdgeOfAClassCountsFromZero) {
  setWorld("12:00:00", 4.0, 0);
  WaterModel::instance().ambientTemperature = 0.0;
  controller.setSetpoint(6);
  controller.control();
  EXPECT_EQ(trace.lines(), Lines{"12:01:00 = 3.5"});
}

TEST_F(RuleTableControllerTest, FallingJustAboveTheTargetHeatsSeventyPercent) {
  setWorld("18:19:00", 69.0, 0);
  controller.prepare();
  WaterModel::instance().waterTemperature = 68.5;
  currentTime = TimeOfDay("18:20:00");

  // Reading 68 after 69: change -1, error -3.
  EXPECT_EQ(controller.control(), -6);
  EXPECT_EQ(trace.lines(), (Lines{"18:20:42 = 72", "18:21:00 = 71.85"}));
}

TEST_F(RuleTableControllerTest, ChangeIsMeasuredFromTheStartOfThePreviousCycle) {
  setWorld("18:00:00", 66.0, 0);
  controller.prepare();

  // Steady at 66, error -1: 30 %, which ends the cycle at 67.15.
  EXPECT_EQ(controller.control(), -2);
  // Reading 67 against 66 at the start of the last cycle: change 1, error -2, heater off.
  // Measured against the reading after that cycle (67) it would be 30 % again.
  EXPECT_EQ(controller.control(), -1);

  EXPECT_EQ(trace.lines(), (Lines{"18:00:18 = 67.5", "18:01:00 = 67.15", "18:02:00 = 66.65"}));
}

}  // namespace

}  // namespace pot
