// The host program has no watchdog, relay or flash to look after.
#include "sim/step_supervision.h"

void pot::superviseStep(std::uint16_t /*seconds*/) {}
