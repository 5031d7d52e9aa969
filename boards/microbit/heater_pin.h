#pragma once

#include <cstdint>

// The heater's drive pin: P0.0 of the nRF51's GPIO stands for the relay's.
namespace heater_pin {

constexpr std::uintptr_t kOut = 0x50000504;     // OUT: the level of every pin
constexpr std::uintptr_t kDirSet = 0x50000518;  // DIRSET: makes pins outputs

inline volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

inline void makeOutput() { reg(kDirSet) = 1U; }

inline void drive(bool on) { reg(kOut) = on ? 1U : 0U; }

// What the pin is driven to now, read back from the output itself.
inline bool isOn() { return (reg(kOut) & 1U) != 0; }

}  // namespace heater_pin
