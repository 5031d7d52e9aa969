/*
 * Chooses between full and no power from one reading, then leaves the cycle to controlCycle().
 */
#include "control/on_off_controller.h"

namespace pot {

std::int16_t OnOffController::control() {
  return controlCycle(
      [this](std::int16_t reading) -> std::int16_t { return setpoint_ > reading ? 100 : 0; });
}

}  // namespace pot
