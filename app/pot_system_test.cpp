#include "app/pot_system.h"

#include <gtest/gtest.h>

#include "sim/water_model.h"
#include "testing/sim_world.h"

namespace {

TEST(PotSystem, InstanceIsOneObjectBuiltOnceAndLeavesTheClockAlone) {
  PotSystem& first = PotSystem::instance();
  first.wire();
  currentTime = TimeOfDay("12:34:56");

  PotSystem& second = PotSystem::instance();

  EXPECT_EQ(&first, &second);
  EXPECT_EQ(text(currentTime), "12:34:56");
}

}  // namespace
