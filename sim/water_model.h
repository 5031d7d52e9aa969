#pragma once

#include <cstdint>

#include "sim/time_of_day.h"

namespace pot {

// The simulated time of day. Only passTime moves it; the clock device sets its start value.
extern TimeOfDay currentTime;
// The clock's reference time, set with the start value.
extern TimeOfDay referenceTime;

// The one way time passes: moves currentTime by `seconds`, heats or cools the water for that
// long and prints one trace line. Exact only for steps of 1 to 60 seconds. Always returns 0.
int passTime(int seconds);

// The water in the pot, warmed by one heater and cooling towards the ambient temperature.
// One process-wide instance; the fields are plain so that a test can set up the world.
class WaterModel {
 public:
  static WaterModel& instance();

  void setHeating(std::uint8_t flag);

  // The water temperature truncated toward zero, as the thermometer reads it.
  int temperature() const;

  // Heats (5 °C a minute, up to 100 °C) or cools (0.5 °C a minute, down to the ambient
  // temperature) for `seconds`, then prints the trace line "hh:mm:ss = temperature".
  void simulate(std::uint16_t seconds);

  double ambientTemperature = 25.0;
  double waterTemperature = ambientTemperature;
  std::uint8_t heaterOn = 0;

 private:
  WaterModel() = default;
};

}  // namespace pot
