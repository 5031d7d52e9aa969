#pragma once

#include <cstdint>

// The faults of the RISC-V cores, as a trap reports them (traps.cpp), in their words
// (fault_report.cpp).
namespace riscv {

// The exceptions that a fault can be, by their cause number (mcause): Report::number of a
// safe_state::Fault::kCpu.
enum class CpuFault : std::uint32_t {
  kInstructionAddressMisaligned,
  kInstructionAccessFault,
  kIllegalInstruction,
  kBreakpoint,
  kLoadAddressMisaligned,
  kLoadAccessFault,
  kStoreAddressMisaligned,
  kStoreAccessFault,
};

// A report's registers (safe_state::Report::registers), and the bits of its `holds` that say
// which it holds: the address that an access reached (mtval), the instruction's (mepc).
enum Register : std::uint32_t { kAddress, kPc };
constexpr std::uint32_t kHoldsAddress = 1U << 1;
constexpr std::uint32_t kHoldsPc = 1U << 2;

}  // namespace riscv
