#pragma once

#include <cstdint>
#include <string>

#include "sim/time_of_day.h"

// Puts the whole simulated world into a known state: the clock at `time` ("hh:mm:ss"), the
// water at `water` °C in a room at 25 °C, and the heater flag.
void setWorld(const char* time, double water, std::uint8_t heaterOn);

// The time as "hh:mm:ss", for comparing times in test output.
std::string text(const TimeOfDay& time);
