#include "app/pot_system.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/tasks.h"
#include "pour/pour_devices.h"
#include "sim/water_model.h"
#include "testing/child_process.h"
#include "testing/sim_world.h"

namespace pot {

namespace {

TEST(PotSystem, InstanceIsOneObjectBuiltOnceAndLeavesTheClockAlone) {
  PotSystem& first = PotSystem::instance();
  first.wire();
  currentTime = TimeOfDay("12:34:56");

  PotSystem& second = PotSystem::instance();

  EXPECT_EQ(&first, &second);
  EXPECT_EQ(text(currentTime), "12:34:56");
}

// The pour task never returns: it runs in a child process, whose output is read through a
// pipe until the child has been quiet for `quietMs`; then the child is killed.
std::string pourTaskOutput(int quietMs) {
  ChildProcess child([] {
    PotSystem::instance().wire();
    resetWorld();
    setWorld("17:00:00", 25.0, 0);
    pourTask(0);
  });
  return child.readUntilQuiet(quietMs);
}

// The wired pour side pours twenty seconds with the steady pattern, then the presses are spent
// and it spins without time passing.
TEST(PotSystem, PourTaskPoursTwentySecondsThenFallsQuiet) {
  std::string expected;
  for (int second = 1; second <= 20; ++second) {
    char line[32];
    std::snprintf(line, sizeof line, "17:00:%02d = 25\n", second);
    expected += line;
  }
  EXPECT_EQ(pourTaskOutput(500), expected);
}

}  // namespace

}  // namespace pot
