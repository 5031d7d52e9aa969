#include "sim/water_model.h"

#include "sim/heater_output.h"
#include "sim/output_line.h"

namespace pot {

TimeOfDay currentTime;
TimeOfDay referenceTime;

namespace {

// The number that reading "%2d" gives back from the text "%02d" makes of `seconds`: at most
// its first two characters. Steps from -9 to 99 come back as they are, longer numbers as
// their first two digits, or as the minus sign and first digit.
int secondsReadBack(int seconds) {
  if (seconds >= 0) {
    while (seconds >= 100) seconds /= 10;
    return seconds;
  }
  unsigned magnitude = 0U - static_cast<unsigned>(seconds);
  while (magnitude >= 10) magnitude /= 10;
  return -static_cast<int>(magnitude);
}

}  // namespace

int passTime(int seconds) {
  // The step is the text "00:00:ss" read back, "ss" being `seconds` cut to two characters.
  TimeOfDay step;
  step.second = static_cast<std::uint8_t>(secondsReadBack(seconds));
  currentTime.advance(step);
  WaterModel::instance().simulate(static_cast<std::uint16_t>(seconds));
  timePassed(static_cast<std::uint16_t>(seconds));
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

  OutputLine().time(currentTime).text(" = ").number(waterTemperature).write();
}

}  // namespace pot
