/*
 * Drives the process-wide flow meter through report() and checks both the printed line and the
 * fields left behind. The first fixture test writes the fields directly, so each row starts from a
 * known state, while the second goes through setRate() and lets two reports build on each other.
 */
#include "pour/flow_meter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/world_test.h"

namespace pot {

namespace {

using FlowMeterReport = WorldTest;

TEST(FlowMeter, InstanceIsOneObject) { EXPECT_EQ(&FlowMeter::instance(), &FlowMeter::instance()); }

TEST_F(FlowMeterReport, AddsRateTimesSecondsAndPrintsOneLine) {
  struct Case {
    std::uint16_t total;
    std::uint32_t elapsed;
    std::uint16_t rate;
    std::uint16_t seconds;
    std::uint16_t expectedTotal;
    const char* expectedLine;
  };
  const Case kCases[] = {
      {0, 0, 10, 75, 750, "0:1:15=750"},
      {0, 0, 0, 3599, 0, "0:59:59=0"},
      {65530, 0, 10, 1, 4, "0:0:1=4"},              // past 65535 the total wraps
      {100, 0, 65535, 65535, 101, "18:12:15=101"},  // 65535 * 65535 is 1 in 16 bits
      {0, 100 * 3600 + 59, 1, 1, 1, "100:1:0=1"},   // hours are not kept to a day
  };
  FlowMeter& meter = FlowMeter::instance();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expectedLine);
    meter.total = c.total;
    meter.elapsed = c.elapsed;
    meter.rate = c.rate;
    // Drops the line of the row before, so that the comparison below sees one report only.
    trace.clear();

    meter.report(c.seconds);

    EXPECT_EQ(trace.lines(), Lines{c.expectedLine});
    EXPECT_EQ(meter.total, c.expectedTotal);
    EXPECT_EQ(meter.elapsed, c.elapsed + c.seconds);
    EXPECT_EQ(meter.rate, c.rate);
  }
}

TEST_F(FlowMeterReport, ReportsAddUp) {
  FlowMeter& meter = FlowMeter::instance();

  meter.setRate(10);
  meter.report(30);
  meter.setRate(5);
  meter.report(3600);

  // 30 s at 10 gives 300, then 3600 s at 5 adds 18000; the new rate leaves the earlier total
  // alone.
  EXPECT_EQ(trace.lines(), (Lines{"0:0:30=300", "1:0:30=18300"}));
}

}  // namespace

}  // namespace pot
