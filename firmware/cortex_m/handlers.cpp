// Every exception of every Cortex-M core but the reset, taken by one entry: the NMI (the
// watchdog's first time-out, where the board has one), the CPU's faults, every interrupt of
// the board, none of which the program takes but the stall monitor's, and the system
// exceptions that it never raises. Each stops in the safe state with its reason.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/cortex_m/faults.h"
#include "firmware/cortex_m/outputs_off.h"
#include "firmware/memory_layout.h"
#include "firmware/safe_state.h"

using safe_state::Fault;

namespace {

// The exceptions' numbers, as IPSR gives them.
constexpr std::uint32_t kNmi = 2;
constexpr std::uint32_t kHardFault = 3;
#if __ARM_ARCH >= 7
constexpr std::uint32_t kLastFault = 6;  // MemManage, BusFault and UsageFault follow HardFault
#else
constexpr std::uint32_t kLastFault = kHardFault;
#endif
constexpr std::uint32_t kFirstInterrupt = 16;

constexpr std::uintptr_t kFrameBytes = 32;  // the basic frame: r0-r3, r12, lr, pc, xPSR

// Whether the frame lies in RAM: one outside it was never pushed, since the stack pointer
// that it was pushed to had been lost, and reading it would fault again.
bool inRam(const std::uint32_t* frame) {
  const auto offset =
      reinterpret_cast<std::uintptr_t>(frame) - reinterpret_cast<std::uintptr_t>(ramRegionStart);
  return offset <= reinterpret_cast<std::uintptr_t>(ramRegionSize) - kFrameBytes;
}

}  // namespace

extern "C" {

// The exception numbered `exception`, with the frame that it pushed.
[[gnu::used, noreturn]] void exceptionTaken(const std::uint32_t* frame, std::uint32_t exception) {
  if (!inRam(frame)) frame = nullptr;
  if (exception == kNmi) {
    safe_state::stop(board::watchdog::timedOut() ? Fault::kWatchdog : Fault::kNmi);
  }
  if (exception >= kHardFault && exception <= kLastFault) {
    cpuFault(frame, static_cast<cortex_m::CpuFault>(exception - kHardFault));
  }
  if (exception < kFirstInterrupt) safe_state::stop(Fault::kUnexpectedException);
  const std::uint32_t number = exception - kFirstInterrupt;
  if (number == board::stall_monitor::interrupt()) safe_state::stop(Fault::kStall);
  safe_state::Report report;
  report.fault = Fault::kUnexpectedInterrupt;
  report.number = number;
  report.holds = safe_state::kHoldsNumber;
  safe_state::stop(report);
}

// The entry of every exception but the reset. Before any push, in registers only, since the
// stack pointer may be anything: the heater off and the supply open, through the stores that
// the board exports (heaterOffAddress and heaterOffValue, supplyOffAddress and
// supplyOffValue); then the main stack back at the top of the handlers'
// stack where it lies outside that stack, whatever became of it: one within it, that of a
// handler that this exception came into, stays, with the frame that it may hold. Then
// exceptionTaken, with the frame, on the stack that EXC_RETURN's bit 2 names. In the
// instructions that every Cortex-M core has.
[[gnu::naked, noreturn]] void Exception_Handler() {
  __asm__ volatile(
      ".syntax unified\n\t"  // GCC's inline assembly for Thumb-1 is in the divided syntax
      POT_OUTPUTS_OFF_ASM
      "mrs r0, msp\n\t"
      "ldr r1, =handlerStackBottom\n\t"
      "cmp r0, r1\n\t"
      "blo 1f\n\t"
      "ldr r1, =handlerStackTop\n\t"
      "cmp r0, r1\n\t"
      "bls 2f\n"
      "1:\n\t"
      "ldr r1, =handlerStackTop\n\t"
      "msr msp, r1\n"
      "2:\n\t"
      "mov r1, lr\n\t"
      "lsls r1, r1, #29\n\t"  // EXC_RETURN's bit 2: the frame is on the process stack
      "bpl 3f\n\t"
      "mrs r0, psp\n"
      "3:\n\t"
      "mrs r1, ipsr\n\t"
      "ldr r2, =exceptionTaken\n\t"
      "bx r2\n\t"
      ".ltorg");
}

}  // extern "C"
