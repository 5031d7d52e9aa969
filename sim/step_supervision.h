#pragma once

#include <cstdint>

namespace pot {

// Called by passTime after each step of `seconds`, once the step's line is out: where the
// platform supervises the running program. A board proves there that the control loop goes
// on (it feeds its watchdog), limits the heater output's time on, counted in the seconds that
// the simulated world lets pass, and checks the next slice of its flash. The system declares
// it and each platform defines it once; the host and the tests act on nothing.
void superviseStep(std::uint16_t seconds);

}  // namespace pot
