/*
 * Holds no time of its own: the constructor sets the shared current and reference times, and the
 * two readers copy them out.
 */
#include "devices/heating_devices.h"

#include "sim/water_model.h"

namespace pot {

Clock::Clock() {
  referenceTime.hour = 3;
  referenceTime.minute = 10;
  referenceTime.second = 25;
  currentTime.hour = 17;
  currentTime.minute = 0;
  currentTime.second = 0;
}

void Clock::now(TimeOfDay& out) const { out = currentTime; }

void Clock::reference(TimeOfDay& out) const { out = referenceTime; }

std::int16_t WarmTemperatureSelector::temperature() const { return 65; }

}  // namespace pot
