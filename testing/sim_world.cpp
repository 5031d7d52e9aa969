/*
 * Sets the shared clock and water model directly, so a test starts from chosen values, and turns
 * times into text.
 */
#include "testing/sim_world.h"

#include "sim/water_model.h"

void setWorld(const char* time, double water, std::uint8_t heaterOn) {
  currentTime = TimeOfDay(time);
  WaterModel& model = WaterModel::instance();
  model.ambientTemperature = 25.0;
  model.waterTemperature = water;
  model.heaterOn = heaterOn;
}

std::string text(const TimeOfDay& time) {
  char buffer[16];
  time.format(buffer, sizeof buffer);
  return buffer;
}
