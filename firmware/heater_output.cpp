// The heater output on a board, and what the firmware does as simulated time passes: feeds
// the watchdog, limits the heater's on-time, checks the next slice of flash, and lets the
// board check what it checks.
#include "sim/heater_output.h"

#include "firmware/board.h"
#include "firmware/flash_check.h"
#include "firmware/safe_state.h"

namespace pot {
namespace {

// The longest the heater output may stay on without a break: 20 minutes. The longest
// legitimate stretch is the boil from the room's 25 °C, 15 minutes.
constexpr std::uint32_t kLongestOnSeconds = 20 * 60;

// How long the output has been on without a break, counted from the output itself: neither
// the thermometer nor the controllers can make it look shorter.
std::uint32_t onSeconds = 0;

}  // namespace

void setHeaterOutput(bool on) { board::driveHeater(on); }

void timePassed(std::uint16_t seconds) {
  board::feedWatchdog();
  if (board::heaterIsOn()) {
    onSeconds += seconds;
    if (onSeconds >= kLongestOnSeconds) safe_state::stop(safe_state::Fault::kHeaterOnTooLong);
  } else {
    onSeconds = 0;
  }
  flash_check::step();
  board::checkEachStep();
}

}  // namespace pot
