#pragma once

// What only this board can do, for the shared broken parts of the test images.
#include <cstdint>

extern "C" const std::uint32_t stackBottom[];  // from the linker script

namespace board_test {

inline volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

// Writes flash through the NVMC, as a stray write with writing enabled would: the vector
// table's NMI entry cleared.
inline void changeFlash() {
  reg(0x4001E504) = 1;  // NVMC CONFIG: writing enabled
  reg(0x00000008) = 0;
  reg(0x4001E504) = 0;
}

// Calls itself until its local word lies below the program's stack, in the guard, then
// returns: a stack that grew too far once, without running off the bottom of RAM, which
// would lock the core up before anything could report it.
[[gnu::noinline]] inline void digIntoStackGuard() {
  volatile std::uint32_t here = 0;
  if (reinterpret_cast<std::uintptr_t>(&here) >= reinterpret_cast<std::uintptr_t>(stackBottom)) {
    digIntoStackGuard();
  }
}

}  // namespace board_test
