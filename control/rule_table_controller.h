#pragma once

#include <cstdint>

#include "control/rule_table.h"
#include "control/temperature_controller.h"

namespace pot {

// Chooses each cycle's duty from the rule table by the error and by the change of the reading
// since the start of the previous cycle (0 before the first, unless prepare() read it).
class RuleTableController final : public TemperatureController {
 public:
  void prepare() override;
  std::int16_t control() override;

 private:
  RuleTable ruleTable_;
  std::int16_t previousReading_ = 0;
};

}  // namespace pot
