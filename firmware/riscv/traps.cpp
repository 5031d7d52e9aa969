// Every trap stops in the safe state, named by its cause: an exception with the address of
// the instruction and, for an access, the address it reached; the stall monitor's interrupt
// as a stall; any other interrupt, none of which the program enables, with its number. A store into
// the guard below the program's stack, which the PMP locks against every access, is the stack
// overflowing. RISC-V has no trap for a division by zero: it gives -1 (and the remainder the
// dividend), which the program's own paths never divide by.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/memory_layout.h"
#include "firmware/safe_state.h"

using safe_state::Fault;
using safe_state::Report;

namespace {

constexpr std::uint32_t kInterrupt = 1U << 31;

bool reachesAnAddress(Fault fault) {
  return fault != Fault::kIllegalInstruction && fault != Fault::kBreakpoint;
}

}  // namespace

extern "C" [[gnu::used, noreturn]] void trapped(std::uint32_t cause, std::uint32_t pc,
                                                std::uint32_t value) {
  safe_state::heaterOff();
  Report report;
  report.pc = pc;
  report.address = value;
  if ((cause & kInterrupt) != 0 && (cause & ~kInterrupt) == board::stall_monitor::interrupt()) {
    report.fault = Fault::kStall;
    report.holds = 0;
  } else if ((cause & kInterrupt) != 0) {
    report.fault = Fault::kUnexpectedInterrupt;
    report.number = cause & ~kInterrupt;
    report.holds = safe_state::kHoldsNumber;
  } else if (cause <= static_cast<std::uint32_t>(Fault::kStoreAccessFault)) {
    report.fault = static_cast<Fault>(cause);
    report.holds =
        safe_state::kHoldsPc | (reachesAnAddress(report.fault) ? safe_state::kHoldsAddress : 0U);
    const auto guard = reinterpret_cast<std::uintptr_t>(stackGuard);
    if (report.fault == Fault::kStoreAccessFault &&
        value - guard < memory_layout::kStackGuardSize) {
      report.fault = Fault::kStackOverflow;
    }
  } else {
    report.fault = Fault::kUnexpectedException;  // an environment call
    report.holds = safe_state::kHoldsPc;
  }
  safe_state::stop(report);
}
