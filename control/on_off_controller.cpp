#include "control/on_off_controller.h"

std::int16_t OnOffController::control() {
  const std::int16_t reading = thermometer_->read();
  setDuty(setpoint_ > reading ? 100 : 0);
  runCycle();
  return static_cast<std::int16_t>(setpoint_ - thermometer_->read());
}
