#pragma once

namespace pot {

// The heater's drive: the output of the platform that the heater device switches. The system
// declares it and each platform defines it once, as it does writeLine: a board drives the
// relay's pin, the host and the tests keep no hardware.
void setHeaterOutput(bool on);

// Whether the heater heats the simulated water in a step in which the heater device has its
// output on or off: the platform's answer, since a board's heater has a supply relay in
// series, and a test image's relay may be welded. The host and the tests: as the output is.
bool heaterHeats(bool outputOn);

}  // namespace pot
