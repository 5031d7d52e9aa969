// The board's heater and start-up for the shared firmware (firmware/board.h): the heater's
// pin is P0.0, an output once start-up has driven it off. QEMU models no watchdog for the
// nRF51, so the firmware starts none that no test could prove (firmware/no_watchdog.cpp).
#include "firmware/board.h"

#include <cstdint>

#include "boards/microbit/heater_pin.h"
#include "firmware/mmio.h"

POT_EXPORT_HEATER_OFF_SWITCH();

namespace board {
namespace {

constexpr std::uintptr_t kOut = POT_HEATER_OFF_ADDRESS;    // OUT: the level of every pin
constexpr std::uintptr_t kDirection = 0x50000514;          // DIR: a bit a pin, 1 an output
constexpr std::uintptr_t kDirectionSet = 0x50000518;       // DIRSET: makes pins outputs
constexpr std::uintptr_t kPinConfiguration0 = 0x50000700;  // PIN_CNF[0], bit 31 unused
constexpr std::uint32_t kPin0 = 1U << 0;

}  // namespace

void heater::drive(bool on) { mmio::at(kOut) = on ? kPin0 : POT_HEATER_OFF_VALUE; }

bool heater::isOn() { return (mmio::at(kOut) & kPin0) != 0; }

std::uint32_t heater::settings() {
  return mmio::at(kPinConfiguration0) | (mmio::at(kDirection) & kPin0) << 31;
}

// UART0's registers and the GPIO's (the M0 has no MPU that would use them).
const DeviceWindow kProgramDevices[2] = {{0x40002000, 0x1000}, {0x50000000, 0x1000}};

void prepareDevices() {
  heater::drive(false);
  mmio::at(kDirectionSet) = kPin0;
  uart::start();
}

}  // namespace board
