// The tests' heater output: keeps the last state that the heater device set, for the tests
// to read.
#include "sim/heater_output.h"
#include "testing/world_test.h"

namespace pot {

bool heaterOutputOn = false;

void setHeaterOutput(bool on) { heaterOutputOn = on; }

bool heaterHeats(bool outputOn) { return outputOn; }

}  // namespace pot
