// The board's heater for the shared firmware (firmware/board.h): its pin is P0.0, an output
// once start-up has driven it off.
#include <cstdint>

#include "boards/microbit/heater_pin.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

POT_EXPORT_HEATER_OFF_SWITCH();

namespace board::heater {
namespace {

constexpr std::uintptr_t kOut = POT_HEATER_OFF_ADDRESS;    // OUT: the level of every pin
constexpr std::uintptr_t kDirection = 0x50000514;          // DIR: a bit a pin, 1 an output
constexpr std::uintptr_t kDirectionSet = 0x50000518;       // DIRSET: makes pins outputs
constexpr std::uintptr_t kPinConfiguration0 = 0x50000700;  // PIN_CNF[0], bit 31 unused
constexpr std::uint32_t kPin0 = 1U << 0;

}  // namespace

void prepare() {
  drive(false);
  mmio::at(kDirectionSet) = kPin0;
}

void drive(bool on) { mmio::at(kOut) = on ? kPin0 : POT_HEATER_OFF_VALUE; }

bool isOn() { return (mmio::at(kOut) & kPin0) != 0; }

std::uint32_t configuration() {
  return mmio::at(kPinConfiguration0) | (mmio::at(kDirection) & kPin0) << 31;
}

}  // namespace board::heater
