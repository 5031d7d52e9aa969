#pragma once

#include <cstdint>

// The heater's drive pin: GPIO0 of the SiFive GPIO block stands for the relay's.
namespace heater_pin {

constexpr std::uintptr_t kOutputEnable = 0x10012008;  // output_en
constexpr std::uintptr_t kOutputValue = 0x1001200C;   // output_val: the level of every pin

inline volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

inline void makeOutput() { reg(kOutputEnable) = 1U; }

inline void drive(bool on) { reg(kOutputValue) = on ? 1U : 0U; }

// What the pin is driven to now, read back from the output itself.
inline bool isOn() { return (reg(kOutputValue) & 1U) != 0; }

}  // namespace heater_pin
