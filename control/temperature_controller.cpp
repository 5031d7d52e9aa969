#include "control/temperature_controller.h"

#include "sim/water_model.h"

namespace pot {

int openCycleHandle(std::int32_t* handle) {
  *handle = 1;
  return 0;
}

int closeCycleHandle(std::int32_t /*handle*/) { return 0; }

namespace {

// period × duty / 100, rounded toward zero as C++ divides, in unsigned arithmetic: a core
// without a divide instruction then needs no routine for signed division.
std::int16_t onTimeOf(std::int16_t period, std::int16_t duty) {
  const std::int32_t product = std::int32_t{period} * duty;
  const std::uint32_t magnitude =
      product < 0 ? 0U - static_cast<std::uint32_t>(product) : static_cast<std::uint32_t>(product);
  const auto quotient = static_cast<std::int32_t>(magnitude / 100U);
  return static_cast<std::int16_t>(product < 0 ? -quotient : quotient);
}

}  // namespace

void TemperatureController::runCycle() {
  openCycleHandle(&cycleHandle_);
  const std::int16_t onTime = onTimeOf(period_, duty_);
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
