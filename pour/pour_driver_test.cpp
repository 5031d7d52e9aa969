/*
 * Tests the driver in two ways. Spy patterns record the order of calls in one shared log, with
 * pressCount set beforehand to fix how many steps a pour gets. The last test swaps in the real
 * patterns and pump, and checks the trace, the flow rate and the clock instead.
 */
#include "pour/pour_driver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pour/flow_meter.h"
#include "pour/steady_pour.h"
#include "pour/tapered_pour.h"
#include "sim/water_model.h"
#include "testing/world_test.h"

namespace pot {

namespace {

// Stands in for a pattern: writes each call into a shared log under its own name.
class SpyPattern final : public PourPattern {
 public:
  // Keeps a reference to the log, not a copy, so the log must outlive the spy.
  SpyPattern(const char* name, std::string& log) : name_(name), log_(log) {}

  void begin() override { log_ += name_ + " begin;"; }
  void step() override { log_ += name_ + " step;"; }
  void end() override { log_ += name_ + " end;"; }

 private:
  std::string name_;
  std::string& log_;
};

// A driver wired to the real selector and button, and to spy patterns.
class PourDriverTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    driver.setTaperedPattern(&tapered);
    driver.setSteadyPattern(&steady);
    driver.setSelector(&selector);
    driver.setButton(&button);
  }

  // Declared before the spies that refer to it, so it is built first and destroyed last.
  std::string log;
  SpyPattern tapered{"tapered", log};
  SpyPattern steady{"steady", log};
  PourPatternSelector selector;
  PourButton button;
  PourDriver driver;
};

TEST_F(PourDriverTest, OnlySettingOneChoosesTheTaperedPattern) {
  struct Case {
    int setting;
    const PourPattern* expected;
  };
  // Compared by address; 0, 2 and -1 show that neighbours of 1 fall back to steady.
  const Case kCases[] = {{1, &tapered}, {0, &steady}, {2, &steady}, {-1, &steady}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(driver.patternFor(c.setting), c.expected);
  }
}

TEST_F(PourDriverTest, StepsThePatternWhileTheButtonIsPressed) {
  // 20 - 17 leaves three presses, hence three steps; the fourth isPressed() ends the pour.
  pressCount = 17;
  driver.pourOnce();
  EXPECT_EQ(log, "steady begin;steady step;steady step;steady step;steady end;");
}

TEST_F(PourDriverTest, OncePressesAreSpentAPourHasNoSteps) {
  pressCount = 20;
  driver.pourOnce();
  driver.pourOnce();
  EXPECT_EQ(log, "steady begin;steady end;steady begin;steady end;");
}

// The real patterns and pump, poured until no press is left.
TEST_F(PourDriverTest, TheRealPatternsPourTwentySecondsInAllThenNothing) {
  Pump pump;
  TaperedPour realTapered;
  SteadyPour realSteady;
  realTapered.setPump(&pump);
  realSteady.setPump(&pump);
  // Replaces the spies set in SetUp(); the selector's setting 0 means that only the steady pattern
  // runs.
  driver.setTaperedPattern(&realTapered);
  driver.setSteadyPattern(&realSteady);
  setWorld("17:00:00", 25.0, 0);

  driver.pourOnce();

  EXPECT_EQ(trace.lines(), traceLines("17:00:00", 20, 1, 25, 0));
  EXPECT_EQ(FlowMeter::instance().rate, 0);

  trace.clear();
  // With no press left, begin() and end() run without a step, so no line is traced and the clock
  // stays 20 seconds past the start.
  driver.pourOnce();
  EXPECT_TRUE(trace.lines().empty());
  EXPECT_EQ(timeText(currentTime), "17:00:20");
}

}  // namespace

}  // namespace pot
