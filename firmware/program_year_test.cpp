// A year of the program's own steps, as a board's supervision sees them: no check of the
// supervision's that the host can run trips on any of them.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/pot_system.h"
#include "app/tasks.h"
#include "devices/heating_devices.h"
#include "firmware/on_time_limit.h"
#include "firmware/thermometer_check.h"
#include "sim/water_model.h"
#include "testing/program_year.h"
#include "testing/world_test.h"

namespace {

void startTheProgram() {
  pot::PotSystem& system = pot::PotSystem::instance();
  system.wire();
  pot::setWorld("17:00:00", 25.0, 0);
  pot::referenceTime = pot::TimeOfDay("03:10:25");
  pot::startTasks();
}

// The checks, each fresh at the program's start. The on-time is counted in the steps'
// seconds, which on a board its timer measures.
thermometer_check::Check thermometer;
on_time_limit::OnTime onTime{};

const char* checkEachStep(std::uint16_t seconds) {
  switch (thermometer.step(pot::Thermometer().read(), pot::heaterOutputOn, seconds)) {
    case thermometer_check::Verdict::kPlausible:
      break;
    case thermometer_check::Verdict::kOutOfRange:
      return "the thermometer out of range";
    case thermometer_check::Verdict::kImplausible:
      return "the thermometer implausible";
    case thermometer_check::Verdict::kHeaterStuckOn:
      return "the heater stuck on";
  }
  switch (onTime.after(pot::heaterOutputOn, seconds)) {
    case on_time_limit::Verdict::kWithin:
      break;
    case on_time_limit::Verdict::kTooLong:
      return "the heater on too long";
    case on_time_limit::Verdict::kTooLongInAnHour:
      return "the heater on too long in an hour";
  }
  return seconds >= 1 && seconds <= 60 ? nullptr : "a step out of range";
}

TEST(TheProgramsOwnYear, TripsNoCheckOfTheSupervision) {
  const std::string report = pot::runForAYear(startTheProgram, checkEachStep);
  EXPECT_EQ(report.rfind("a year in ", 0), 0U) << report;
}

}  // namespace
