// The board's heater and start-up for the shared firmware (firmware/board.h): the heater's
// pin is LED0, driven through the FPGA I/O block, which needs no setting up.
#include "firmware/board.h"

#include <cstdint>

#include "boards/mps2-an386/heater_pin.h"
#include "firmware/mmio.h"

POT_EXPORT_HEATER_OFF_SWITCH();

namespace board {
namespace {

constexpr std::uintptr_t kLeds = POT_HEATER_OFF_ADDRESS;
constexpr std::uint32_t kLed0 = 1U << 0;

}  // namespace

void heater::drive(bool on) { mmio::at(kLeds) = on ? kLed0 : POT_HEATER_OFF_VALUE; }

bool heater::isOn() { return (mmio::at(kLeds) & kLed0) != 0; }

std::uint32_t heater::settings() { return 0; }  // the FPGA's LED register has no settings

// UART0's registers and the FPGA I/O block's, whose first is the LEDs'.
const DeviceWindow kProgramDevices[2] = {{0x40004000, 0x1000}, {0x40028000, 0x1000}};

void prepareDevices() { uart::start(); }

}  // namespace board
