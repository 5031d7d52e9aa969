/*
 * Assigns the simulated world's shared values directly, not through passTime, so that setting up a
 * test moves no time and prints no trace line.
 */
#include "testing/world_test.h"

#include "pour/flow_meter.h"
#include "pour/pour_devices.h"
#include "sim/water_model.h"

namespace pot {

void resetWorld() {
  currentTime = TimeOfDay();
  referenceTime = TimeOfDay();
  setWorld("00:00:00", 25.0, 0);
  FlowMeter& meter = FlowMeter::instance();
  meter.total = 0;
  meter.rate = 0;
  meter.elapsed = 0;
  pressCount = 0;
  heaterOutputOn = false;
  stepWatcher = nullptr;
}

// Leaves referenceTime, the flow meter, the press count and the step watcher as they are;
// resetWorld clears those.
void setWorld(const char* time, double water, std::uint8_t heaterOn) {
  currentTime = TimeOfDay(time);
  WaterModel& model = WaterModel::instance();
  model.ambientTemperature = 25.0;
  model.waterTemperature = water;
  model.heaterOn = heaterOn;
}

std::string timeText(const TimeOfDay& time) {
  char buffer[TimeOfDay::kLongestText + 1];
  time.format(buffer, sizeof buffer);
  return buffer;
}

}  // namespace pot
