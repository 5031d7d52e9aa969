// The board's heater for the shared firmware (firmware/board.h): its pin is GPIO0, an output
// once start-up has driven it off.
#include <cstdint>

#include "boards/sifive-e/heater_pin.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

POT_EXPORT_HEATER_OFF_SWITCH();

namespace board::heater {
namespace {

constexpr std::uintptr_t kOutputValue = POT_HEATER_OFF_ADDRESS;  // the level of every pin
constexpr std::uintptr_t kInputEnable = 0x10012004;              // input_en
constexpr std::uintptr_t kOutputEnable = 0x10012008;             // output_en
constexpr std::uintptr_t kFunctionEnable = 0x10012038;           // iof_en: a device drives it
constexpr std::uintptr_t kOutputInverted = 0x10012040;           // out_xor
constexpr std::uint32_t kPin0 = 1U << 0;

}  // namespace

void prepare() {
  drive(false);
  mmio::at(kOutputEnable) = kPin0;
}

void drive(bool on) { mmio::at(kOutputValue) = on ? kPin0 : POT_HEATER_OFF_VALUE; }

bool isOn() { return (mmio::at(kOutputValue) & kPin0) != 0; }

std::uint32_t configuration() {
  return (mmio::at(kInputEnable) & kPin0) | (mmio::at(kOutputEnable) & kPin0) << 1 |
         (mmio::at(kFunctionEnable) & kPin0) << 2 | (mmio::at(kOutputInverted) & kPin0) << 3;
}

}  // namespace board::heater
