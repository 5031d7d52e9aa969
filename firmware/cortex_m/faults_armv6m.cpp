// The fault of ARMv6-M, the HardFault, which stops in the safe state with the PC that it
// stacked. The handler runs on the handlers' own stack; the other handlers are every Cortex-M
// core's (handlers.cpp).
#include <cstdint>

#include "firmware/cortex_m/architecture.h"
#include "firmware/safe_state.h"

using safe_state::Fault;
using safe_state::Report;

extern "C" {

// The HardFault, with the exception frame that it pushed: its PC. ARMv6-M has no fault
// status registers to report.
[[gnu::used, noreturn]] void hardFault(const std::uint32_t* frame) {
  safe_state::heaterOff();
  Report report;
  report.fault = Fault::kHardFault;
  report.pc = frame[architecture::kStackedPc];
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

}  // extern "C"
