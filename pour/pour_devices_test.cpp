/*
 * Checks that the devices keep no state of their own: presses come out of the shared pressCount,
 * and pump calls show up as the rate of the single flow meter.
 */
#include "pour/pour_devices.h"

#include <gtest/gtest.h>

#include "pour/flow_meter.h"
#include "testing/world_test.h"

namespace pot {

namespace {

using PourDevicesTest = WorldTest;

TEST_F(PourDevicesTest, GivesTwentyPressesInAllAcrossEveryButton) {
  PourButton first;
  PourButton second;
  // 15 presses here and 5 from the other button make 20, provided the count starts at 0.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(first.isPressed()) << i;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(second.isPressed()) << i;

  EXPECT_FALSE(second.isPressed());
  EXPECT_FALSE(first.isPressed());
  EXPECT_FALSE(PourButton().isPressed());
  EXPECT_EQ(pressCount, 20);
}

TEST_F(PourDevicesTest, PollTakesNoPress) {
  // One press is left, so a poll() that took it would make the next isPressed() false.
  pressCount = 19;
  PourButton button;
  button.poll();
  EXPECT_TRUE(button.isPressed());
  button.poll();
  EXPECT_FALSE(button.isPressed());
}

TEST_F(PourDevicesTest, PumpSetsTheFlowMetersRateAndStopsIt) {
  Pump pump;
  pump.setFlow(65535);
  EXPECT_EQ(FlowMeter::instance().rate, 65535);
  pump.setFlow(7);
  EXPECT_EQ(FlowMeter::instance().rate, 7);
  pump.stop();
  EXPECT_EQ(FlowMeter::instance().rate, 0);
}

TEST(PourPatternSelector, HasTheSingleSettingZero) {
  EXPECT_EQ(PourPatternSelector().pattern(), 0);
}

}  // namespace

}  // namespace pot
