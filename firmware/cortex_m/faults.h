#pragma once

#include <cstdint>

#include "firmware/safe_state.h"

// The faults of the Cortex-M cores, reported with what each core's architecture tells of
// them (faults_armv7m.cpp, faults_armv6m.cpp), in the words of every core (fault_report.cpp).
namespace cortex_m {

// The CPU's own faults, by exception number less 3: the HardFault and ARMv7-M's configurable
// faults. Report::number of a safe_state::Fault::kCpu.
enum class CpuFault : std::uint32_t { kHardFault, kMemManage, kBusFault, kUsageFault };

// A report's registers (safe_state::Report::registers), and the bits of its `holds` that say
// which it holds: CFSR and HFSR together, MMFAR or BFAR in kAddress, the stacked PC.
enum Register : std::uint32_t { kCfsr, kHfsr, kAddress, kPc };
constexpr std::uint32_t kHoldsStatus = 1U << 1;
constexpr std::uint32_t kHoldsMmfar = 1U << 2;
constexpr std::uint32_t kHoldsBfar = 1U << 3;
constexpr std::uint32_t kHoldsPc = 1U << 4;

}  // namespace cortex_m

// A fault of the CPU, with the exception frame that it pushed, or none where it lies outside
// RAM.
extern "C" [[noreturn]] void cpuFault(const std::uint32_t* frame, cortex_m::CpuFault fault);
