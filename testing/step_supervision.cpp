// The tests supervise nothing, unless a test watches each step itself.
#include "sim/step_supervision.h"
#include "testing/world_test.h"

namespace pot {

StepWatcher stepWatcher = nullptr;

void superviseStep(std::uint16_t seconds) {
  if (stepWatcher != nullptr) stepWatcher(seconds);
}

}  // namespace pot
