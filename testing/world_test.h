#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "sim/time_of_day.h"
#include "testing/trace_capture.h"

namespace pot {

// Every process-wide value of the system back at its start: the clock and the reference time
// at 00:00:00, the water at the room's 25 °C with the heater off, the flow meter at rest, no
// pour presses taken, no step watched.
void resetWorld();

// Where a test sees each step of `seconds` once its line is out, as a board's supervision
// does; none in a reset world.
using StepWatcher = void (*)(std::uint16_t seconds);
extern StepWatcher stepWatcher;

// The heater output as the heater device last set it; off in a reset world.
extern bool heaterOutputOn;

// Puts the simulated world into a known state: the clock at `time` ("hh:mm:ss"), the water at
// `water` °C in a room at 25 °C, and the heater flag.
void setWorld(const char* time, double water, std::uint8_t heaterOn);

// The fixture of every test that touches the simulated world: resets it before each test,
// so that no test sees what another left, and captures the trace while the test runs.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { resetWorld(); }

  TraceCapture trace;
};

// The time as "hh:mm:ss", for comparing times in test output.
std::string timeText(const TimeOfDay& time);

}  // namespace pot
