#pragma once

#include <cstdint>

#include "boards/microbit/off_switches.h"
#include "firmware/mmio.h"

// The nRF51's GPIO as the heater's and the supply relay's pins use it (heater.cpp,
// supply.cpp): each pin's level, its direction and its configuration. OUT holds both pins'
// levels, so each pin's drive changes its own bit alone.
namespace gpio {

constexpr std::uintptr_t kOut = POT_HEATER_OFF_ADDRESS;  // OUT: the level of every pin
constexpr std::uintptr_t kDirection = 0x50000514;        // DIR: a bit a pin, 1 an output
constexpr std::uintptr_t kDirectionSet = 0x50000518;     // DIRSET: makes pins outputs

// PIN_CNF[pin], whose bit 31 is unused.
constexpr std::uintptr_t configurationOf(std::uint32_t pin) { return 0x50000700 + 4 * pin; }

// The pin's level high or low, the other pins' as they are.
inline void drive(std::uint32_t pin, bool high) {
  const std::uint32_t others = mmio::at(kOut) & ~(1U << pin);
  mmio::at(kOut) = high ? others | 1U << pin : others;
}

inline bool isHigh(std::uint32_t pin) { return (mmio::at(kOut) & 1U << pin) != 0; }

// The pin's configuration and direction, as one word that changes when either does.
inline std::uint32_t configuration(std::uint32_t pin) {
  return mmio::at(configurationOf(pin)) | ((mmio::at(kDirection) >> pin) & 1U) << 31;
}

// Low, then an output.
inline void makeOutput(std::uint32_t pin) {
  drive(pin, false);
  mmio::at(kDirectionSet) = 1U << pin;
}

}  // namespace gpio
