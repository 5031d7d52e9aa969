#include "app/pot_system.h"

#include <string>

#include <gtest/gtest.h>

#include "app/tasks.h"
#include "pour/pour_devices.h"
#include "sim/water_model.h"
#include "testing/child_process.h"
#include "testing/world_test.h"

namespace pot {

namespace {

using PotSystemTest = WorldTest;

TEST_F(PotSystemTest, InstanceIsOneObjectBuiltOnceAndLeavesTheClockAlone) {
  PotSystem& first = PotSystem::instance();
  first.wire();
  currentTime = TimeOfDay("12:34:56");

  PotSystem& second = PotSystem::instance();

  EXPECT_EQ(&first, &second);
  EXPECT_EQ(timeText(currentTime), "12:34:56");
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
  for (const std::string& line : traceLines("17:00:00", 20, 1, 25, 0)) expected += line + "\n";
  EXPECT_EQ(pourTaskOutput(500), expected);
}

}  // namespace

}  // namespace pot
