#include "firmware/thermometer_check.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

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
    text += verdict == Verdict::kPlausible       ? '.'
            : verdict == Verdict::kOutOfRange    ? 'R'
            : verdict == Verdict::kHeaterStuckOn ? 'S'
                                                 : 'I';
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
  // A boil dry: from 95 to the sensor's 105 within a minute.
  EXPECT_EQ(verdicts({{95, true, 60}, {105, true, 60}}), ".I");
}

// The water rises only with heat: with the output off, a rise beyond the sensor's noise is
// the heater stuck on, as a welded relay keeps it, below the boil as at it.
TEST(ThermometerCheck, ARiseWithTheOutputOffIsTheHeaterStuckOn) {
  EXPECT_EQ(verdicts({{70, false, 60}, {72, false, 60}}), "..");
  EXPECT_EQ(verdicts({{70, false, 60}, {73, false, 60}}), ".S");
  // The warmest the water can be follows the readings down, not the noise up: a degree a
  // second with the heater off is caught at the third.
  EXPECT_EQ(verdicts({{70, false, 1}, {71, false, 1}, {72, false, 1}, {73, false, 1}}), "...S");
  // Keep-warm's cycle, 42 s on and 18 s off, with the heat going on through the off part:
  // the welded relay's 1.5 °C in 18 s, within the sensor's noise of the on part's 3.5 °C,
  // then 5 °C in the next minute off.
  EXPECT_EQ(verdicts({{70, false, 60}, {73, true, 42}, {75, false, 18}, {80, false, 60}}), "...S");
}

// At the boil the water cannot rise; with the output off it cools a degree in 120 s. So a
// reading of 100 with the output off for longer is heat from a heater stuck on, and with the
// output on it is never implausible, however long.
TEST(ThermometerCheck, TheBoilHeldWithTheOutputOffIsTheHeaterStuckOn) {
  EXPECT_EQ(verdicts({{99, true, 60}, {100, false, 60}, {100, false, 60}, {100, false, 1}}),
            "...S");
  EXPECT_EQ(verdicts({{100, false, 120}, {100, false, 120}, {99, false, 60}}), "...");
  EXPECT_EQ(
      verdicts(
          {{100, true, 60}, {100, false, 60}, {100, true, 60}, {100, false, 60}, {100, false, 61}}),
      "....S");
  Check check;
  ASSERT_EQ(check.step(100, true, 60), Verdict::kPlausible);
  for (int minute = 0; minute < 24 * 60; ++minute) {
    ASSERT_EQ(check.step(100, true, 60), Verdict::kPlausible) << "minute " << minute;
  }
}

}  // namespace
