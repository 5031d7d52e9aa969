// The faults of ARMv7-M: each stops in the safe state with its reason and the fault status
// registers, on the handlers' own stack, so that a fault of the program's stack can still be
// reported. Every exception's entry is every Cortex-M core's (handlers.cpp).
#include <cstdint>

#include "firmware/cortex_m/architecture.h"
#include "firmware/cortex_m/faults.h"
#include "firmware/memory_layout.h"
#include "firmware/mmio.h"
#include "firmware/safe_state.h"

using namespace cortex_m;
using safe_state::Fault;
using safe_state::Report;

namespace {

// The fault status registers of the System Control Block.
struct FaultStatus {
  std::uint32_t cfsr;   // 0xE000ED28: MemManage, BusFault and UsageFault status
  std::uint32_t hfsr;   // 0xE000ED2C
  std::uint32_t dfsr;   // 0xE000ED30
  std::uint32_t mmfar;  // 0xE000ED34
  std::uint32_t bfar;   // 0xE000ED38
};
constexpr std::uint32_t kMemManageStacking = 1U << 4;      // MSTKERR
constexpr std::uint32_t kMemManageAddressValid = 1U << 7;  // MMARVALID
constexpr std::uint32_t kBusFaultStacking = 1U << 12;      // STKERR
constexpr std::uint32_t kBusFaultAddressValid = 1U << 15;  // BFARVALID

const volatile FaultStatus& faultStatus() {
  return mmio::at<FaultStatus>(architecture::kFaultStatus);
}

}  // namespace

extern "C" {

// A fault of the CPU, with the exception frame that it pushed. A stacking fault leaves the
// frame unwritten and sets no address; a MemManage in the guard below the program's stack,
// or while stacking onto it, is the stack overflowing.
void cpuFault(const std::uint32_t* frame, CpuFault fault) {
  const volatile FaultStatus& status = faultStatus();
  Report report;  // the registers that `holds` does not name stay unset
  report.fault = Fault::kCpu;
  report.number = static_cast<std::uint32_t>(fault);
  const std::uint32_t cfsr = status.cfsr;
  report.registers[kCfsr] = cfsr;
  report.registers[kHfsr] = status.hfsr;
  report.holds = kHoldsStatus;
  if (fault == CpuFault::kMemManage && (cfsr & kMemManageAddressValid) != 0) {
    const std::uint32_t address = status.mmfar;
    report.registers[kAddress] = address;
    report.holds |= kHoldsMmfar;
    const auto guard = reinterpret_cast<std::uintptr_t>(stackGuard);
    if (address - guard < memory_layout::kStackGuardSize) report.fault = Fault::kStackOverflow;
  }
  if (fault == CpuFault::kMemManage && (cfsr & kMemManageStacking) != 0) {
    report.fault = Fault::kStackOverflow;
  }
  if (fault == CpuFault::kBusFault && (cfsr & kBusFaultAddressValid) != 0) {
    report.registers[kAddress] = status.bfar;
    report.holds |= kHoldsBfar;
  }
  if (frame != nullptr && (cfsr & (kMemManageStacking | kBusFaultStacking)) == 0) {
    report.registers[kPc] = frame[architecture::kStackedPc];
    report.holds |= kHoldsPc;
  }
  safe_state::stop(report);
}

}  // extern "C"
