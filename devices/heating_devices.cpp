/*
 * Connects the field-less devices to shared simulation state: the heater and thermometer to the
 * one water model, the clock to the global times.
 */
#include "devices/heating_devices.h"

#include "sim/water_model.h"

namespace pot {

void Heater::on() { WaterModel::instance().setHeating(1); }

void Heater::off() { WaterModel::instance().setHeating(0); }

std::int16_t Thermometer::read() const {
  return static_cast<std::int16_t>(WaterModel::instance().temperature());
}

// Writes globals, so constructing another Clock restarts the day for every reader.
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
