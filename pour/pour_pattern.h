#pragma once

#include "pour/pour_devices.h"

namespace pot {

// How the pump's flow changes over one pour: begin() once, then step() once for each
// simulated second that the button stays pressed, then end() once.
class PourPattern {
 public:
  static constexpr int kStepSeconds = 1;

  virtual void begin() = 0;
  virtual void step() = 0;
  virtual void end() = 0;

  void setPump(Pump* pump) { pump_ = pump; }

 protected:
  ~PourPattern() = default;

  Pump* pump_ = nullptr;
};

}  // namespace pot
