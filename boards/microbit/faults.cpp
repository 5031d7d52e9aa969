// What the firmware does when it cannot go on: the HardFault (the Cortex-M0's one fault),
// the NMI, the board's interrupts, none of which is expected, a division by zero that the
// run-time library reports, and a call of a pure virtual function stop in the safe state,
// with the reason. The handlers run on the handlers' own stack.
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

void NMI_Handler() {
  safe_state::heaterOff();
  safe_state::stop(Fault::kNmi);
}

// Every one of the board's 32 interrupts: the program enables none.
void Interrupt_Handler() {
  safe_state::heaterOff();
  std::uint32_t exception = 0;
  __asm__ volatile("mrs %0, ipsr" : "=r"(exception));
  constexpr std::uint32_t kFirstInterrupt = 16;
  Report report;
  report.fault = Fault::kUnexpectedInterrupt;
  report.number = exception - kFirstInterrupt;
  report.holds = safe_state::kHoldsNumber;
  safe_state::stop(report);
}

// SVCall, PendSV and SysTick: the program raises none of them.
void Unexpected_Handler() {
  safe_state::heaterOff();
  safe_state::stop(Fault::kUnexpectedException);
}

// The run-time library's division routines call these on a division by zero; the core has
// no trap for it.
void __aeabi_idiv0() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::heaterOff();
  safe_state::stop(Fault::kDivisionByZero);
}
void __aeabi_ldiv0() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::heaterOff();
  safe_state::stop(Fault::kDivisionByZero);
}

void __cxa_pure_virtual() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::heaterOff();
  safe_state::stop(Fault::kPureVirtualCall);
}

}  // extern "C"
