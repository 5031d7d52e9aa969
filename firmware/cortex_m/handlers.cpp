// The exception handlers of every Cortex-M core: the NMI (the watchdog's first time-out,
// where the board has one), every interrupt of the board, none of which the program takes
// but the stall monitor's, and the system exceptions that it never raises. Each stops in the safe
// state with its reason; the faults of each architecture have handlers of their own
// (faults_armv7m.cpp, faults_armv6m.cpp).
#include <cstdint>

#include "firmware/board.h"
#include "firmware/safe_state.h"

using safe_state::Fault;

extern "C" {

void NMI_Handler() {
  safe_state::heaterOff();
  safe_state::stop(board::watchdog::timedOut() ? Fault::kWatchdog : Fault::kNmi);
}

void Interrupt_Handler() {
  safe_state::heaterOff();
  std::uint32_t exception = 0;
  __asm__ volatile("mrs %0, ipsr" : "=r"(exception));
  constexpr std::uint32_t kFirstInterrupt = 16;
  const std::uint32_t number = exception - kFirstInterrupt;
  if (number == board::stall_monitor::interrupt()) safe_state::stop(Fault::kStall);
  safe_state::Report report;
  report.fault = Fault::kUnexpectedInterrupt;
  report.number = number;
  report.holds = safe_state::kHoldsNumber;
  safe_state::stop(report);
}

// SVCall, the debug monitor, PendSV and SysTick.
void Unexpected_Handler() {
  safe_state::heaterOff();
  safe_state::stop(Fault::kUnexpectedException);
}

}  // extern "C"
