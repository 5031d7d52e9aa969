#pragma once

#include <cstdint>

#include "control/temperature_controller.h"

namespace pot {

// Full power while the reading is below the setpoint, none from the setpoint up.
class OnOffController final : public TemperatureController {
 public:
  void prepare() override {}
  std::int16_t control() override;
};

}  // namespace pot
