// Every trap stops in the safe state, named by its cause: an exception with the address of
// the instruction and, for an access, the address it reached; the stall monitor's interrupt
// as a stall; any other interrupt, none of which the program enables, with its number. A
// store into the guard below the program's stack, which the PMP locks against every access,
// is the stack overflowing. RISC-V has no trap for a division by zero: it gives -1 (and the
// remainder the dividend), which the program's own paths never divide by.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/memory_layout.h"
#include "firmware/riscv/faults.h"
#include "firmware/safe_state.h"

using namespace riscv;
using safe_state::Fault;
using safe_state::Report;

namespace {

constexpr std::uint32_t kInterrupt = 1U << 31;

bool reachesAnAddress(CpuFault fault) {
  return fault != CpuFault::kIllegalInstruction && fault != CpuFault::kBreakpoint;
}

}  // namespace

extern "C" [[gnu::used, noreturn]] void trapped(std::uint32_t cause, std::uint32_t pc,
                                                std::uint32_t value) {
  safe_state::outputsOff();
  Report report;
  report.registers[kPc] = pc;
  report.registers[kAddress] = value;
  if ((cause & kInterrupt) != 0 && (cause & ~kInterrupt) == board::stall_monitor::interrupt()) {
    report.fault = Fault::kStall;
    report.holds = 0;
  } else if ((cause & kInterrupt) != 0) {
    report.fault = Fault::kUnexpectedInterrupt;
    report.number = cause & ~kInterrupt;
    report.holds = safe_state::kHoldsNumber;
  } else if (cause <= static_cast<std::uint32_t>(CpuFault::kStoreAccessFault)) {
    const auto fault = static_cast<CpuFault>(cause);
    report.fault = Fault::kCpu;
    report.number = cause;
    report.holds = kHoldsPc | (reachesAnAddress(fault) ? kHoldsAddress : 0U);
    const auto guard = reinterpret_cast<std::uintptr_t>(stackGuard);
    if (fault == CpuFault::kStoreAccessFault && value - guard < memory_layout::kStackGuardSize) {
      report.fault = Fault::kStackOverflow;
    }
  } else {
    report.fault = Fault::kUnexpectedException;  // an environment call
    report.holds = kHoldsPc;
  }
  safe_state::stopWithPrivilege(report);  // in machine mode already
}
