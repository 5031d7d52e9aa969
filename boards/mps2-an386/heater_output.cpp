// The heater output on the board, and what the board does as simulated time passes: feeds
// the watchdog, limits the heater's on-time, and checks the next slice of flash.
#include "sim/heater_output.h"
#include "boards/mps2-an386/flash_check.h"
#include "boards/mps2-an386/heater_pin.h"
#include "boards/mps2-an386/safe_state.h"
#include "boards/mps2-an386/watchdog.h"

namespace pot {
namespace {

// The longest the heater output may stay on without a break: 20 minutes. The longest
// legitimate stretch is the boil from the room's 25 °C, 15 minutes.
constexpr std::uint32_t kLongestOnSeconds = 20 * 60;

// How long the output has been on without a break, counted from the output itself: neither
// the thermometer nor the controllers can make it look shorter.
std::uint32_t onSeconds = 0;

}  // namespace

void setHeaterOutput(bool on) { heater_pin::drive(on); }

void timePassed(std::uint16_t seconds) {
  watchdog::feed();
  if (heater_pin::isOn()) {
    onSeconds += seconds;
    if (onSeconds >= kLongestOnSeconds) safe_state::stop(safe_state::Fault::kHeaterOnTooLong);
  } else {
    onSeconds = 0;
  }
  flash_check::step();
}

}  // namespace pot
