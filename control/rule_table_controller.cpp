/*
 * Turns each reading into an error and a change, and looks up the duty by both.
 */
#include "control/rule_table_controller.h"

namespace pot {

void RuleTableController::prepare() { previousReading_ = thermometer_->read(); }

std::int16_t RuleTableController::control() {
  return controlCycle([this](std::int16_t reading) {
    const auto error = static_cast<std::int16_t>(setpoint_ - reading);
    const auto change = static_cast<std::int16_t>(reading - previousReading_);
    // Stored before the cycle runs, so the next change spans this whole cycle.
    previousReading_ = reading;
    return ruleTable_.lookup(change, error);
  });
}

}  // namespace pot
