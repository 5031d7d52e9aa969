#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "pour/flow_meter.h"
#include "pour/flow_profile.h"
#include "pour/pour_pattern.h"
#include "pour/steady_pour.h"
#include "pour/tapered_pour.h"
#include "testing/world_test.h"

namespace pot {

namespace {

// Patterns are never destroyed through the base: deleting through it must not compile.
static_assert(!std::is_destructible<PourPattern>::value);
static_assert(!std::has_virtual_destructor<PourPattern>::value);

using Flows = std::vector<std::uint16_t>;
// A pattern wired to a pump, a flow meter running at an odd rate, and a known world.
class PourPatternTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    tapered.setPump(&pump);
    steady.setPump(&pump);
    FlowMeter::instance().rate = 99;
    setWorld("17:00:00", 25.0, 0);
  }

  // The flow after each of `count` steps of `pattern`.
  Flows flowsOver(PourPattern& pattern, int count) {
    Flows flows;
    for (int i = 0; i < count; ++i) {
      pattern.step();
      flows.push_back(FlowMeter::instance().rate);
    }
    return flows;
  }

  Pump pump;
  TaperedPour tapered;
  SteadyPour steady;
};

TEST_F(PourPatternTest, TaperedFlowsFallToNoneAndStayThere) {
  tapered.begin();
  const Flows flows = flowsOver(tapered, 22);
  tapered.end();

  EXPECT_EQ(flows, (Flows{10, 10, 8, 8, 7, 7, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0}));
  EXPECT_EQ(FlowMeter::instance().rate, 0);
  ASSERT_EQ(trace.lines().size(), 22U);
  EXPECT_EQ(trace.lines().back(), "17:00:22 = 25");
}

TEST(FlowProfile, AFreshProfileStartsAtTheFirstStep) {
  FlowProfile fresh;
  Flows flows;
  for (int step = 0; step < 8; ++step) flows.push_back(fresh.next());
  EXPECT_EQ(flows, (Flows{10, 10, 8, 8, 7, 7, 5, 5}));
}

TEST_F(PourPatternTest, TaperedStartsAfreshAtEachBegin) {
  tapered.begin();
  flowsOver(tapered, 3);
  tapered.end();
  tapered.begin();
  EXPECT_EQ(flowsOver(tapered, 3), (Flows{10, 10, 8}));
}

TEST_F(PourPatternTest, SteadyFlowsTenEachSecondAndStopsAtTheEnd) {
  setWorld("23:59:58", 80.0, 0);
  steady.begin();
  EXPECT_EQ(FlowMeter::instance().rate, 99);  // begin leaves the pump alone
  const Flows flows = flowsOver(steady, 3);
  steady.end();

  EXPECT_EQ(flows, (Flows{10, 10, 10}));
  EXPECT_EQ(FlowMeter::instance().rate, 0);
  // One trace line a step, one second apart; the water cools while it waits.
  EXPECT_EQ(trace.lines(),
            (Lines{"23:59:59 = 79.9917", "00:00:00 = 79.9833", "00:00:01 = 79.975"}));
}

}  // namespace

}  // namespace pot
