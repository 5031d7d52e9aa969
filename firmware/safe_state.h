#pragma once

#include <cstdint>

// The one way the firmware stops: the heater output off first, then the fault recorded,
// reported on the board's UART, the watchdog stopped, and the core asleep with the heater off.
// The handlers of the core (firmware/cortex_m/, firmware/riscv/) name the fault. The CPU's own
// faults come first and differ by core family, as do the registers that a report holds: the
// one thing in the shared stop that does.
namespace safe_state {

enum class Fault : std::uint32_t {
#if defined(__riscv)
  // The RISC-V exceptions that a fault can be, by their cause number (mcause).
  kInstructionAddressMisaligned,
  kInstructionAccessFault,
  kIllegalInstruction,
  kBreakpoint,
  kLoadAddressMisaligned,
  kLoadAccessFault,
  kStoreAddressMisaligned,
  kStoreAccessFault,
#else
  kHardFault,
  kMemManage,
  kBusFault,
  kUsageFault,
#endif
  kStackOverflow,
  kNmi,
  kWatchdog,
  kStall,  // the stall monitor's
  kUnexpectedException,
  kUnexpectedInterrupt,  // with its number
  kPureVirtualCall,
  kMainReturned,
  kHeaterOnTooLong,
  kThermometerOutOfRange,
  kThermometerImplausible,
  kFlashCheck,
  kRamCheck,              // a word kept beside its complement that differs from it
  kResetLoop,             // too many boots in a short time
  kConfigurationChanged,  // of what the protection depends on
  kDivisionByZero,        // where the core has no trap for it, the run-time library's report
};

// What a stop reports: the fault, and those of the CPU's registers that it holds.
struct Report {
  Fault fault;
  std::uint32_t number;  // of an unexpected interrupt
  std::uint32_t cfsr;
  std::uint32_t hfsr;
  std::uint32_t address;  // MMFAR or BFAR; on RISC-V, the faulting address (mtval)
  std::uint32_t pc;       // stacked by the fault's exception frame
  std::uint32_t holds;    // which of the above: the kHolds bits
};
constexpr std::uint32_t kHoldsNumber = 1U << 0;
constexpr std::uint32_t kHoldsStatus = 1U << 1;  // cfsr and hfsr
constexpr std::uint32_t kHoldsMmfar = 1U << 2;
constexpr std::uint32_t kHoldsBfar = 1U << 3;
constexpr std::uint32_t kHoldsPc = 1U << 4;
constexpr std::uint32_t kHoldsAddress = 1U << 5;  // on RISC-V

// Drives the heater output off: the first device write of every stop path.
void heaterOff();

// Stops for good with the heater off. A stop keeps the first fault's record, so that after a
// reset by the watchdog, start-up reports the fault that began it.
[[noreturn]] void stop(const Report& report);
[[noreturn]] void stop(Fault fault);

// The stop after the heater's off switch, with the core's privilege, which stop asks for
// where the program runs without it (firmware/privilege.h).
[[noreturn]] void stopWithPrivilege(const Report& report);

// At start-up: when a fault was recorded before a reset, reports it again and stops with the
// heater off, without the watchdog, until power is removed; else returns.
void stopIfRecorded();

}  // namespace safe_state
