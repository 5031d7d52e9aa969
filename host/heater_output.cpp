// The host program keeps no heater: the simulated world is all it switches.
#include "sim/heater_output.h"

namespace pot {

void setHeaterOutput(bool /*on*/) {}

void timePassed(std::uint16_t /*seconds*/) {}

}  // namespace pot
