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
constexpr std::uintptr_t kOutputEnable = 0x10012008;             // output_en
constexpr std::uint32_t kPin0 = 1U << 0;

}  // namespace

void heater::drive(bool on) { mmio::at(kOutputValue) = on ? kPin0 : POT_HEATER_OFF_VALUE; }

bool heater::isOn() { return (mmio::at(kOutputValue) & kPin0) != 0; }

void prepareDevices() {
  heater::drive(false);
  mmio::at(kOutputEnable) = kPin0;
  uart::start();
}

}  // namespace board
