// The board's heater and start-up for the shared firmware (firmware/board.h): the heater's
// pin is GPIO0, an output once start-up has driven it off. QEMU models no watchdog for the
// sifive_e machine, so the firmware starts none that no test could prove
// (firmware/no_watchdog.cpp).
#include "firmware/board.h"

#include <cstdint>

#include "boards/sifive-e/heater_pin.h"
#include "firmware/mmio.h"

POT_EXPORT_HEATER_OFF_SWITCH();

namespace board {
namespace {

constexpr std::uintptr_t kOutputValue = POT_HEATER_OFF_ADDRESS;  // the level of every pin
constexpr std::uintptr_t kInputEnable = 0x10012004;              // input_en
constexpr std::uintptr_t kOutputEnable = 0x10012008;             // output_en
constexpr std::uintptr_t kFunctionEnable = 0x10012038;           // iof_en: a device drives it
constexpr std::uintptr_t kOutputInverted = 0x10012040;           // out_xor
constexpr std::uint32_t kPin0 = 1U << 0;

}  // namespace

void heater::drive(bool on) { mmio::at(kOutputValue) = on ? kPin0 : POT_HEATER_OFF_VALUE; }

bool heater::isOn() { return (mmio::at(kOutputValue) & kPin0) != 0; }

std::uint32_t heater::settings() {
  return (mmio::at(kInputEnable) & kPin0) | (mmio::at(kOutputEnable) & kPin0) << 1 |
         (mmio::at(kFunctionEnable) & kPin0) << 2 | (mmio::at(kOutputInverted) & kPin0) << 3;
}

// UART0's registers and the GPIO's (the program runs in machine mode, which uses neither).
const DeviceWindow kProgramDevices[2] = {{0x10013000, 0x1000}, {0x10012000, 0x1000}};

void prepareDevices() {
  heater::drive(false);
  mmio::at(kOutputEnable) = kPin0;
  uart::start();
}

}  // namespace board
