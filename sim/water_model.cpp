#include "sim/water_model.h"

#include <cstdio>

#include "sim/output_line.h"

TimeOfDay currentTime;
TimeOfDay referenceTime;

int passTime(int seconds) {
  // The step goes through text, "00:00:ss"; the two-digit scan reads back the same number
  // whether or not a longer number was cut to fit the buffer.
  char text[TimeOfDay::kTextSize];
  std::snprintf(text, sizeof text, "00:00:%02d", seconds);
  currentTime.advance(TimeOfDay(text));
  WaterModel::instance().simulate(static_cast<std::uint16_t>(seconds));
  return 0;
}

WaterModel& WaterModel::instance() {
  static WaterModel model;
  return model;
}

void WaterModel::setHeating(std::uint8_t flag) { heaterOn = flag; }

int WaterModel::temperature() const { return static_cast<int>(waterTemperature); }

void WaterModel::simulate(std::uint16_t seconds) {
  if (heaterOn != 0) {
    const double t = seconds * 50.0 / 600.0 + waterTemperature;
    waterTemperature = t > 100.0 ? 100.0 : t;
  } else {
    const double t = waterTemperature - seconds * 5.0 / 600.0;
    waterTemperature = t < ambientTemperature ? ambientTemperature : t;
  }

  char time[TimeOfDay::kTextSize];
  currentTime.format(time, sizeof time);
  OutputLine().text(time).text(" = ").number(waterTemperature).write();
}
