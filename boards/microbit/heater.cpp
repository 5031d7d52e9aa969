// The board's heater for the shared firmware (firmware/board.h): its pin is P0.0, an output
// once start-up has driven it off.
#include <cstdint>

#include "boards/microbit/gpio.h"
#include "boards/microbit/off_switches.h"
#include "firmware/board.h"

POT_EXPORT_OFF_SWITCHES();

namespace board::heater {
namespace {

constexpr std::uint32_t kPin = 0;

}  // namespace

void prepare() { gpio::makeOutput(kPin); }

void drive(bool on) { gpio::drive(kPin, on); }

bool isOn() { return gpio::isHigh(kPin); }

std::uint32_t configuration() { return gpio::configuration(kPin); }

}  // namespace board::heater
