#pragma once

#include <cstdint>

namespace pot {

// The keep-warm rules: a heater duty for each class of error (setpoint minus reading) and
// change (reading minus previous reading), both in whole degrees.
class RuleTable {
 public:
  std::int16_t lookup(std::int16_t change, std::int16_t error) const;
};

}  // namespace pot
