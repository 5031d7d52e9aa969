#pragma once

#include <cstdint>

namespace pot {

// The heater's drive: the output of the platform that the heater device switches. The system
// declares it and each platform defines it once, as it does writeLine: a board drives the
// relay's pin, the host and the tests keep no hardware.
void setHeaterOutput(bool on);

// Called by passTime after each step of `seconds`, once the step's line is out: where the
// platform learns that the control loop goes on, and for how long the heater output has been
// on. A board counts that time, in the seconds that the simulated world lets pass, and trips
// when the heater stays on too long; the host acts on nothing.
void timePassed(std::uint16_t seconds);

}  // namespace pot
