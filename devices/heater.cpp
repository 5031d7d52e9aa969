/*
 * Switches the simulated water's heating first, then the heater output, so both follow each call.
 */
#include "devices/heating_devices.h"

#include "sim/heater_output.h"
#include "sim/water_model.h"

namespace pot {

void Heater::on() {
  WaterModel::instance().setHeating(1);
  setHeaterOutput(true);
}

void Heater::off() {
  WaterModel::instance().setHeating(0);
  setHeaterOutput(false);
}

}  // namespace pot
