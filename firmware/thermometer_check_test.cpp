#include "firmware/thermometer_check.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>

#include "app/pot_system.h"
#include "app/tasks.h"
#include "devices/heating_devices.h"
#include "sim/water_model.h"
#include "testing/child_process.h"
#include "testing/world_test.h"

namespace {

using thermometer_check::Check;
using thermometer_check::Verdict;

struct Step {
  std::int16_t reading;
  bool heaterOn;
  std::uint32_t seconds;
};

// The verdict of each step, in order, from a new check.
std::string verdicts(std::initializer_list<Step> steps) {
  Check check;
  std::string text;
  for (const Step& step : steps) {
    const Verdict verdict = check.step(step.reading, step.heaterOn, step.seconds);
    text += verdict == Verdict::kPlausible ? '.' : verdict == Verdict::kOutOfRange ? 'R' : 'I';
  }
  return text;
}

TEST(ThermometerCheck, RefusesReadingsOutsideTheSensorsRangeFromTheFirst) {
  EXPECT_EQ(verdicts({{-1, false, 60}}), "R");
  EXPECT_EQ(verdicts({{106, false, 60}}), "R");
  EXPECT_EQ(verdicts({{150, true, 60}}), "R");
  EXPECT_EQ(verdicts({{0, false, 60}, {0, false, 60}}), "..");  // ice water, a cold room
  EXPECT_EQ(verdicts({{105, false, 60}, {104, false, 60}}), "..");
  EXPECT_EQ(verdicts({{70, false, 60}, {-3, false, 60}}), ".R");
}

// A reading that stays put while the heater heats. Each row's steps are the same step
// repeated: the first step's reading is where the check starts.
struct StuckCase {
  const char* what;
  std::int16_t reading;
  std::uint32_t onSeconds;  // a cycle of the heater on, then off
  std::uint32_t offSeconds;
  int trippingCycle;  // the first cycle at which it is implausible; 0: none in a day
};

void PrintTo(const StuckCase& stuck, std::ostream* out) { *out << stuck.what; }

class ThermometerStuck : public ::testing::TestWithParam<StuckCase> {};

TEST_P(ThermometerStuck, TripsOnceTheHeaterGaveTenDegreesWithoutARise) {
  const StuckCase& stuck = GetParam();
  Check check;
  ASSERT_EQ(check.step(stuck.reading, false, 60), Verdict::kPlausible);
  int tripped = 0;
  for (int cycle = 1; cycle <= 1440 && tripped == 0; ++cycle) {
    const bool onVerdict = stuck.onSeconds == 0 ||
                           check.step(stuck.reading, true, stuck.onSeconds) == Verdict::kPlausible;
    const bool offVerdict =
        stuck.offSeconds == 0 ||
        check.step(stuck.reading, false, stuck.offSeconds) == Verdict::kPlausible;
    if (!onVerdict || !offVerdict) tripped = cycle;
  }
  EXPECT_EQ(tripped, stuck.trippingCycle) << stuck.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThermometerStuck,
    ::testing::Values(
        // Keep-warm's 42 s on, 18 s off, at a stuck 63 °C: 402/120 °C a cycle, so the third
        // cycle's heat is past 10 °C, after 126 s of heating.
        StuckCase{"keep-warm stuck at 63", 63, 42, 18, 3},
        StuckCase{"boil stuck at 20", 20, 60, 0, 3},
        StuckCase{"cold tap water stuck at 5", 5, 60, 0, 3},
        // The heater's second a minute gives less than the water loses: nothing is expected.
        StuckCase{"a second's heat a minute", 63, 1, 59, 0},
        // At the boil the water cannot rise, for the hold's three minutes or far longer.
        StuckCase{"held at the boil", 100, 60, 0, 0}, StuckCase{"off for good", 63, 0, 60, 0}));

TEST(ThermometerCheck, KeepsWaitingForTheRiseFromWhereTheWaterFell) {
  // 9 °C of heat at 70, then falling readings with the heater still on: still no rise.
  EXPECT_EQ(
      verdicts({{70, false, 60}, {70, true, 60}, {70, true, 48}, {69, true, 12}, {68, true, 1}}),
      "....I");
  // A rise of a degree starts the count again.
  EXPECT_EQ(
      verdicts(
          {{70, false, 60}, {70, true, 108}, {71, true, 108}, {71, true, 108}, {71, true, 13}}),
      "....I");
}

TEST(ThermometerCheck, RefusesARiseFasterThanTheHeaterCanHeat) {
  // A minute of heating gives 5 °C; truncation and the sensor's noise a degree each.
  EXPECT_EQ(verdicts({{70, false, 60}, {77, true, 60}}), "..");
  EXPECT_EQ(verdicts({{70, false, 60}, {78, true, 60}}), ".I");
  EXPECT_EQ(verdicts({{70, false, 60}, {72, false, 60}}), "..");
  EXPECT_EQ(verdicts({{70, false, 60}, {73, false, 60}}), ".I");
  // The warmest the water can be follows the readings down, not the noise up: a degree a
  // second with the heater off is caught at the third.
  EXPECT_EQ(verdicts({{70, false, 1}, {71, false, 1}, {72, false, 1}, {73, false, 1}}), "...I");
  // A boil dry: from 95 to the sensor's 105 within a minute.
  EXPECT_EQ(verdicts({{95, true, 60}, {105, true, 60}}), ".I");
}

// Where the year's run stopped, as the child reports it on its standard error.
struct YearWatch {
  Check check;
  std::uint64_t seconds = 0;
  std::uint64_t steps = 0;
};
YearWatch* yearWatch = nullptr;

constexpr std::uint64_t kYear = 365ULL * 24 * 60 * 60;

void watchTheYear(std::uint16_t seconds) {
  YearWatch& watch = *yearWatch;
  ++watch.steps;
  watch.seconds += seconds;
  const Verdict verdict = watch.check.step(pot::Thermometer().read(), pot::heaterOutputOn, seconds);
  if (verdict != Verdict::kPlausible) {
    std::fprintf(stderr, "step %llu: %s\n", static_cast<unsigned long long>(watch.steps),
                 verdict == Verdict::kOutOfRange ? "out of range" : "implausible");
    std::_Exit(1);
  }
  if (watch.seconds >= kYear) {
    std::fprintf(stderr, "a year in %llu steps\n", static_cast<unsigned long long>(watch.steps));
    std::_Exit(0);
  }
}

TEST(ThermometerCheck, TheProgramsOwnReadingsAndHeaterStatesNeverTripItOverAYear) {
  pot::ChildProcess program([] {
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);  // the trace itself is not wanted here
    pot::resetWorld();
    static YearWatch watch;
    yearWatch = &watch;
    pot::stepWatcher = watchTheYear;
    pot::PotSystem& system = pot::PotSystem::instance();
    system.wire();
    pot::setWorld("17:00:00", 25.0, 0);
    pot::referenceTime = pot::TimeOfDay("03:10:25");
    pot::startTasks();
  });
  const std::string report = program.readErrors(120000);
  int status = 0;
  ASSERT_TRUE(program.waitForEnd(10000, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  EXPECT_NE(report.find("a year in "), std::string::npos) << report;
}

}  // namespace
