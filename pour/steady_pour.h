#pragma once

#include "pour/pour_pattern.h"

namespace pot {

// The same flow, 10 a second, for the whole pour.
class SteadyPour final : public PourPattern {
 public:
  void begin() override;
  void step() override;
  void end() override;
};

}  // namespace pot
