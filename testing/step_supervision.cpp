// The tests supervise nothing: they check what each step did themselves.
#include "sim/step_supervision.h"

void pot::superviseStep(std::uint16_t /*seconds*/) {}
