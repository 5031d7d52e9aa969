#pragma once

#include <cstdint>

#include "sim/time_of_day.h"

namespace pot {

// Field-less proxies through which control code reaches the heating hardware; here they act
// on the simulated world. The first Heater or Thermometer call creates the water model.

class Heater {
 public:
  void on();
  void off();
};

class Thermometer {
 public:
  // Whole degrees Celsius, truncated toward zero.
  std::int16_t read() const;
};

class Clock {
 public:
  // Starts the simulated day: the time of day becomes 17:00:00, the reference time 03:10:25.
  Clock();

  void now(TimeOfDay& out) const;
  void reference(TimeOfDay& out) const;
};

class WarmTemperatureSelector {
 public:
  // The keep-warm target in °C; the selector has a single setting.
  std::int16_t temperature() const;
};

}  // namespace pot
