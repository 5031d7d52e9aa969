// The host program keeps no heater: the simulated world is all it switches.
#include "sim/heater_output.h"

void pot::setHeaterOutput(bool /*on*/) {}

bool pot::heaterHeats(bool outputOn) { return outputOn; }
