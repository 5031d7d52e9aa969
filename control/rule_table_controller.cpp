#include "control/rule_table_controller.h"

void RuleTableController::prepare() { previousReading_ = thermometer_->read(); }

std::int16_t RuleTableController::control() {
  const std::int16_t reading = thermometer_->read();
  const auto error = static_cast<std::int16_t>(setpoint_ - reading);
  const auto change = static_cast<std::int16_t>(reading - previousReading_);
  previousReading_ = reading;
  setDuty(ruleTable_.lookup(change, error));
  runCycle();
  return static_cast<std::int16_t>(setpoint_ - thermometer_->read());
}
