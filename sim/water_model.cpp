#include "sim/water_model.h"

#include "sim/heater_output.h"
#include "sim/output_line.h"
#include "sim/step_supervision.h"

namespace pot {

TimeOfDay currentTime;
TimeOfDay referenceTime;

namespace {

// The number that reading "%2d" gives back from the text "%02d" makes of `seconds`: at most
// its first two characters. Steps from -9 to 99 come back as they are, longer numbers as
// their first two digits, or as the minus sign and first digit.
int secondsReadBack(int seconds) {
  if (seconds >= 0) {  // divided unsigned: a core without a divide instruction needs less
    while (seconds >= 100) seconds = static_cast<int>(static_cast<unsigned>(seconds) / 10U);
    return seconds;
  }
  unsigned magnitude = 0U - static_cast<unsigned>(seconds);
  while (magnitude >= 10) magnitude /= 10;
  return -static_cast<int>(magnitude);
}

constexpr double kBoiling = 100.0;
constexpr std::uint16_t kLongestStep = 60;  // the longest that the program takes

// What a step of 0 to 60 seconds changes with the heater on (5 °C a minute) and off (-0.5 °C
// a minute), by the model's own formulas, made while compiling: the model then never
// multiplies or divides a double, and a core without an FPU needs neither routine. The loss
// is a negative amount, added: exactly the same as subtracting it, and no subtraction either.
struct Steps {
  double gain[kLongestStep + 1];
  double loss[kLongestStep + 1];
};
constexpr Steps makeSteps() {
  Steps steps{};
  for (int seconds = 0; seconds <= kLongestStep; ++seconds) {
    steps.gain[seconds] = seconds * 50.0 / 600.0;
    steps.loss[seconds] = seconds * -5.0 / 600.0;
  }
  return steps;
}
constexpr Steps kSteps = makeSteps();

}  // namespace

int passTime(int seconds) {
  // The step is the text "00:00:ss" read back, "ss" being `seconds` cut to two characters.
  TimeOfDay step;
  step.second = static_cast<std::uint8_t>(secondsReadBack(seconds));
  currentTime.advance(step);
  WaterModel::instance().simulate(static_cast<std::uint16_t>(seconds));
  superviseStep(static_cast<std::uint16_t>(seconds));
  return 0;
}

WaterModel& WaterModel::instance() {
  static WaterModel model;
  return model;
}

void WaterModel::setHeating(std::uint8_t flag) { heaterOn = flag; }

int WaterModel::temperature() const { return static_cast<int>(waterTemperature); }

void WaterModel::simulate(std::uint16_t seconds) {
  // A longer step, which no caller takes, goes a minute at a time, until the water stops at
  // the boil or at the room's temperature.
  std::uint16_t left = seconds;
  bool held = false;  // at the boil or the room's temperature: no further step changes it
  const bool heats = heaterHeats(heaterOn != 0);
  do {
    const auto step = static_cast<std::uint16_t>(left < kLongestStep ? left : kLongestStep);
    left = static_cast<std::uint16_t>(left - step);
    if (heats) {
      const double t = kSteps.gain[step] + waterTemperature;
      held = t > kBoiling;
      waterTemperature = held ? kBoiling : t;
    } else {
      const double t = waterTemperature + kSteps.loss[step];
      held = t < ambientTemperature;
      waterTemperature = held ? ambientTemperature : t;
    }
  } while (left > 0 && !held);

  OutputLine().time(currentTime).text(" = ").number(waterTemperature).write();
}

}  // namespace pot
