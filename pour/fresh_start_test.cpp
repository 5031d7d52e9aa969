// What a new process holds before anything has set it: a program of its own, since every
// other test sets the flow meter and the press count first.
#include <gtest/gtest.h>

#include "pour/flow_meter.h"
#include "pour/pour_devices.h"

namespace pot {

namespace {

TEST(FreshStart, TheFlowMeterStartsAtRest) {
  const FlowMeter& meter = FlowMeter::instance();
  EXPECT_EQ(meter.total, 0);
  EXPECT_EQ(meter.rate, 0);
  EXPECT_EQ(meter.elapsed, 0U);
}

// The only test here that changes anything, and only the press count.
TEST(FreshStart, TheButtonsGiveTwentyPressesInTheWholeRun) {
  PourButton button;
  int presses = 0;
  while (presses < 100 && button.isPressed()) ++presses;
  EXPECT_EQ(presses, 20);
}

}  // namespace

}  // namespace pot
