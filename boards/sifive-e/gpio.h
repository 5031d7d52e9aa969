#pragma once

#include <cstdint>

#include "boards/sifive-e/off_switches.h"
#include "firmware/mmio.h"

// The SiFive GPIO as the heater's and the supply relay's pins use it (heater.cpp,
// supply.cpp): each pin's level and the settings that its drive depends on. output_val holds
// both pins' levels, so each pin's drive changes its own bit alone.
namespace gpio {

constexpr std::uintptr_t kOutputValue = POT_HEATER_OFF_ADDRESS;  // the level of every pin
constexpr std::uintptr_t kInputEnable = 0x10012004;              // input_en
constexpr std::uintptr_t kOutputEnable = 0x10012008;             // output_en
constexpr std::uintptr_t kFunctionEnable = 0x10012038;           // iof_en: a device drives it
constexpr std::uintptr_t kOutputInverted = 0x10012040;           // out_xor

// The pin's level high or low, the other pins' as they are.
inline void drive(std::uint32_t pin, bool high) {
  const std::uint32_t others = mmio::at(kOutputValue) & ~(1U << pin);
  mmio::at(kOutputValue) = high ? others | 1U << pin : others;
}

inline bool isHigh(std::uint32_t pin) { return (mmio::at(kOutputValue) & 1U << pin) != 0; }

// The pin's input and output enables, its function and its inversion, as one word that
// changes when any of them does.
inline std::uint32_t configuration(std::uint32_t pin) {
  const auto bit = [pin](std::uintptr_t address) { return (mmio::at(address) >> pin) & 1U; };
  return bit(kInputEnable) | bit(kOutputEnable) << 1 | bit(kFunctionEnable) << 2 |
         bit(kOutputInverted) << 3;
}

// Low, then an output.
inline void makeOutput(std::uint32_t pin) {
  drive(pin, false);
  mmio::at(kOutputEnable) = mmio::at(kOutputEnable) | 1U << pin;
}

}  // namespace gpio
