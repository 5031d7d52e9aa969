// What a new process holds before anything has set it: a program of its own, since every
// other test sets the simulated world first. Its tests only read.
#include <gtest/gtest.h>

#include "sim/water_model.h"

namespace pot {

namespace {

TEST(FreshStart, TheClockAndTheReferenceTimeStartAtMidnight) {
  for (const TimeOfDay* time : {&currentTime, &referenceTime}) {
    EXPECT_EQ(time->hour, 0);
    EXPECT_EQ(time->minute, 0);
    EXPECT_EQ(time->second, 0);
  }
}

TEST(FreshStart, TheWaterStartsAtTheRoomsTemperatureWithTheHeaterOff) {
  const WaterModel& model = WaterModel::instance();
  EXPECT_EQ(model.ambientTemperature, 25.0);
  EXPECT_EQ(model.waterTemperature, 25.0);
  EXPECT_EQ(model.heaterOn, 0);
}

}  // namespace

}  // namespace pot
