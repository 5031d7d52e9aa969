#pragma once

namespace pot {

// The heater's drive: the output of the platform that the heater device switches. The system
// declares it and each platform defines it once, as it does writeLine: a board drives the
// relay's pin, the host and the tests keep no hardware.
void setHeaterOutput(bool on);

}  // namespace pot
