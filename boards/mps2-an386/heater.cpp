// The board's heater for the shared firmware (firmware/board.h): its pin is LED0, driven
// through the FPGA I/O block, which needs no setting up. The supply relay is in another
// block.
#include <cstdint>

#include "boards/mps2-an386/off_switches.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

POT_EXPORT_OFF_SWITCHES();

namespace board::heater {
namespace {

constexpr std::uintptr_t kLeds = POT_HEATER_OFF_ADDRESS;
constexpr std::uint32_t kLed0 = 1U << 0;

}  // namespace

void prepare() {}

void drive(bool on) { mmio::at(kLeds) = on ? kLed0 : POT_HEATER_OFF_VALUE; }

bool isOn() { return (mmio::at(kLeds) & kLed0) != 0; }

std::uint32_t configuration() { return 0; }  // the FPGA's LED register has none

}  // namespace board::heater
