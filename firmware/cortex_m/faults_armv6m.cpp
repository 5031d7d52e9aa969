// The fault of ARMv6-M, the HardFault, which stops in the safe state with the PC that it
// stacked, on the handlers' own stack. Every exception's entry is every Cortex-M core's
// (handlers.cpp).
#include <cstdint>

#include "firmware/cortex_m/architecture.h"
#include "firmware/cortex_m/faults.h"
#include "firmware/safe_state.h"

using namespace cortex_m;

// The HardFault, with the exception frame that it pushed: its PC, where there is a frame.
// ARMv6-M has no fault status registers to report.
void cpuFault(const std::uint32_t* frame, CpuFault fault) {
  safe_state::Report report;
  report.fault = safe_state::Fault::kCpu;
  report.number = static_cast<std::uint32_t>(fault);
  report.holds = 0;
  if (frame != nullptr) {
    report.registers[kPc] = frame[architecture::kStackedPc];
    report.holds = kHoldsPc;
  }
  safe_state::stop(report);
}
