#pragma once

#include <cstdint>

// The heater's drive pin: LED0 of the board's FPGA I/O block stands for the relay's.
namespace heater_pin {

inline volatile std::uint32_t& leds() {
  constexpr std::uintptr_t kAddress = 0x40028000;
  return *reinterpret_cast<volatile std::uint32_t*>(kAddress);  // NOLINT(performance-no-int-to-ptr)
}

inline void drive(bool on) { leds() = on ? 1U : 0U; }

// What the pin is driven to now, read back from the output itself.
inline bool isOn() { return (leds() & 1U) != 0; }

}  // namespace heater_pin
