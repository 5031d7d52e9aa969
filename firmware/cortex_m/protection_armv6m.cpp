// The core's protection on ARMv6-M, which has no MPU and no division trap: the guard below
// the program's stack is words that start-up painted, compared at every step, so that a stack
// that reached into them stops the firmware at the next step. Its one fault, the HardFault,
// needs nothing set up.
#include <cstdint>

#include "firmware/core.h"
#include "firmware/memory_layout.h"
#include "firmware/safe_state.h"

void core::startProtection() {}

// An M0 has no vector table offset and no MPU: the board's heater pin is all there is.
std::uint32_t core::configuration() { return 0; }

void core::checkEachStep() {
  const volatile std::uint32_t* guard = stackGuard;
  for (std::uint32_t word = 0; word < memory_layout::kStackGuardSize / 4; ++word) {
    if (guard[word] != memory_layout::kStackPaint) {
      safe_state::stop(safe_state::Fault::kStackOverflow);
    }
  }
}
