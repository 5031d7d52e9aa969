#include "control/temperature_controller.h"

#include "sim/water_model.h"

namespace pot {

int openCycleHandle(std::int32_t* handle) {
  *handle = 1;
  return 0;
}

int closeCycleHandle(std::int32_t /*handle*/) { return 0; }

void TemperatureController::runCycle() {
  openCycleHandle(&cycleHandle_);
  const auto onTime = static_cast<std::int16_t>(std::int32_t{period_} * duty_ / 100);
  const auto offTime = static_cast<std::int16_t>(period_ - onTime);
  if (onTime != 0) {
    heater_->on();
    passTime(onTime);
  }
  if (offTime != 0) {
    heater_->off();
    passTime(offTime);
  }
  cycleHandle_ = 0;
}

// Not const: closing the handle ends the cycle's claim on it, although no field changes.
void TemperatureController::cancelCycle() {  // NOLINT(readability-make-member-function-const)
  if (cycleHandle_ != 0) closeCycleHandle(cycleHandle_);
}

}  // namespace pot
