// The firmware's supervision of each step (sim/step_supervision.h): waits for the step's end
// in real time, feeding the watchdog, since the control loop went on, and sends its line;
// limits the heater's on-time; checks the thermometer's reading against what the heater did;
// checks the next slice of flash; and lets the core check what it checks.
#include "sim/step_supervision.h"

#include "devices/heating_devices.h"
#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/flash_check.h"
#include "firmware/real_time.h"
#include "firmware/safe_state.h"
#include "firmware/thermometer_check.h"

namespace pot {
namespace {

// The longest the heater output may stay on without a break: 20 minutes. The longest
// legitimate stretch is the boil from the room's 25 °C, 15 minutes.
constexpr std::uint32_t kLongestOnSeconds = 20 * 60;

// How long the output has been on without a break, counted from the output itself: neither
// the thermometer nor the controllers can make it look shorter.
std::uint32_t onSeconds = 0;

// The thermometer as the supervision reads it itself, at each step's end.
thermometer_check::Check thermometerCheck;

}  // namespace

void superviseStep(std::uint16_t seconds) {
  real_time::endStep(seconds);
  const bool heating = board::heater::isOn();
  if (heating) {
    onSeconds += seconds;
    if (onSeconds >= kLongestOnSeconds) safe_state::stop(safe_state::Fault::kHeaterOnTooLong);
  } else {
    onSeconds = 0;
  }
  switch (thermometerCheck.step(Thermometer().read(), heating, seconds)) {
    case thermometer_check::Verdict::kPlausible:
      break;
    case thermometer_check::Verdict::kOutOfRange:
      safe_state::stop(safe_state::Fault::kThermometerOutOfRange);
    case thermometer_check::Verdict::kImplausible:
      safe_state::stop(safe_state::Fault::kThermometerImplausible);
  }
  flash_check::step();
  core::checkEachStep();
}

}  // namespace pot
