#pragma once

#include <cstdint>

namespace pot {

// Called by passTime after each step of `seconds`, once the step's line has been handed to
// the line sink (sim/line_sink.h): where the platform supervises the running program. The
// system declares it and each platform defines it once; the host and the tests act on
// nothing. A board (firmware/supervisor.cpp) waits there until the step's time has passed in
// real time, then sends the step's held line; it feeds its watchdog, or re-arms its stall
// monitor, only where the last step's checks all ran, in order; then it limits the heater
// output's time on, counted from the output itself; checks the thermometer's reading, which
// it reads itself, against what the heater did; compares the configuration that its
// protection depends on with that at start-up; counts the time since the recent boots;
// checks the next slice of its flash; and lets its core check what no trap catches.
void superviseStep(std::uint16_t seconds);

}  // namespace pot
