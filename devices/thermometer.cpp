/*
 * Reads the simulated water and drops the fraction: 99.5 gives 99.
 */
#include "devices/heating_devices.h"

#include "sim/water_model.h"

namespace pot {

std::int16_t Thermometer::read() const {
  return static_cast<std::int16_t>(WaterModel::instance().temperature());
}

}  // namespace pot
