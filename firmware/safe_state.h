#pragma once

#include <cstdint>

// The one way the firmware stops: the heater output off and the supply relay open first,
// then the fault recorded, reported on the board's UART, the watchdog stopped, and the core
// asleep with both off.
// It knows no core: the core's handlers (firmware/cortex_m/, firmware/riscv/) name the CPU's
// own faults and the registers that a report holds (firmware/core.h).
namespace safe_state {

enum class Fault : std::uint32_t {
  kCpu,  // one of the CPU's own faults, which the core names by Report::number
  kStackOverflow,
  kNmi,
  kWatchdog,
  kStall,  // the stall monitor's
  kUnexpectedException,
  kUnexpectedInterrupt,  // with its number
  kPureVirtualCall,
  kMainReturned,
  kStepOutOfRange,  // a step that the program announced outside 1 to 60 s
  kHeaterOnTooLong,
  kHeaterOnTooLongInAnHour,
  kHeaterStuckOn,  // heating with its output off, as through a welded relay
  kThermometerOutOfRange,
  kThermometerImplausible,
  kFlashCheck,
  kRamCorrupted,          // a guarded word that differs from its complement
  kResetLoop,             // too many boots in a short time
  kConfigurationChanged,  // of what the protection depends on
  kDivisionByZero,        // where the core has no trap for it, the run-time library's report
  kClocksDisagree,        // the timer's ticks against the watchdog's count
};

// What a stop reports: the fault, a number, and those of the CPU's registers that it holds,
// in the order and with the meaning that the core gives them.
struct Report {
  Fault fault;
  std::uint32_t number;  // an unexpected interrupt's, or for kCpu, which of the CPU's faults
  std::uint32_t registers[4];
  std::uint32_t holds;  // which of the above: kHoldsNumber, and the core's bits for registers
};
constexpr std::uint32_t kHoldsNumber = 1U << 0;  // written after the name, as " 7"

// Drives the heater output off and opens the supply relay, with the core's privilege: the
// first device writes of every stop path.
void outputsOff();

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

// For the core's part of a report (core::writeFaultRegisters): `label` (" cfsr=") and the
// value in eight hex digits.
void writeRegister(const char* label, std::uint32_t value);

}  // namespace safe_state
