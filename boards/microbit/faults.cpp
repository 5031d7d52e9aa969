// The Cortex-M0's own fault, the HardFault, and a division by zero, which the run-time
// library reports since the core has no divide instruction: each stops in the safe state
// with its reason. The handlers run on the handlers' own stack; the others are shared
// (firmware/).
#include <cstdint>

#include "firmware/safe_state.h"

using safe_state::Fault;
using safe_state::Report;

extern "C" {

// The HardFault, with the exception frame that it pushed: its PC. ARMv6-M has no fault
// status registers to report.
[[gnu::used, noreturn]] void hardFault(const std::uint32_t* frame) {
  safe_state::heaterOff();
  constexpr int kStackedPc = 6;
  Report report;
  report.fault = Fault::kHardFault;
  report.pc = frame[kStackedPc];
  report.holds = safe_state::kHoldsPc;
  safe_state::stop(report);
}

// Passes hardFault the frame, on whichever stack the exception found in use.
[[gnu::naked]] void HardFault_Handler() {
  __asm__ volatile(
      ".syntax unified\n\t"  // GCC's inline assembly for Thumb-1 is in the divided syntax
      "movs r0, #4\n\t"
      "mov r1, lr\n\t"
      "tst r0, r1\n\t"
      "bne 1f\n\t"
      "mrs r0, msp\n\t"
      "b 2f\n"
      "1:\n\t"
      "mrs r0, psp\n"
      "2:\n\t"
      "ldr r1, =hardFault\n\t"
      "bx r1\n\t"
      ".ltorg");
}

// The run-time library's division routines call these on a division by zero; the core has
// no trap for it. Used: kept, although link-time optimisation sees none of the calls.
[[gnu::used]] void __aeabi_idiv0() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::heaterOff();
  safe_state::stop(Fault::kDivisionByZero);
}
[[gnu::used]] void __aeabi_ldiv0() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::heaterOff();
  safe_state::stop(Fault::kDivisionByZero);
}

}  // extern "C"
