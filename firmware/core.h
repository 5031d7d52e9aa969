#pragma once

#include <cstdint>

#include "firmware/safe_state.h"

// What the shared firmware needs of the board's core. One core family's folder defines these
// (firmware/cortex_m/, firmware/riscv/), with the files of the core's architecture: the build
// chooses them by the core that the board names in its board.json.
namespace core {

// At start-up, before the devices and the flash check: the core's own protection on, its
// faults reported with their reasons and the guard below the program's stack closed (an MPU
// or PMP region; without either, the guard is watched at each step). Safe to call again.
void startProtection();

// Once a step: what the core checks that no trap catches; nothing where the guard traps.
void checkEachStep();

// The configuration of the core that its protection depends on (where its exceptions go,
// its memory protection), as one word that changes when any part of it does: compared at
// each step with the word at start-up (firmware/configuration_check.h).
std::uint32_t configuration();

// The CPU's own faults, for the stop's report (Fault::kCpu, by Report::number): the name of
// one, or nullptr for a number that the core has no fault for; and the registers that a
// report holds, each written with safe_state::writeRegister, in the core's order.
const char* faultName(std::uint32_t number);
void writeFaultRegisters(const safe_state::Report& report);

// The stopped state's start: masks the interrupts and disables every one at the core's
// controller, then goes on with `then`, outside any exception or trap handler, where an
// exception's priority would keep the board's timer from waking the core.
[[noreturn]] void stopOutsideHandlers(void (*then)());

// The wait for a step's end: with the core's interrupts masked, a pending interrupt wakes it
// from its sleep without being taken; unmasked, any that is still pending is taken.
void maskInterrupts();
void sleepUntilPending();
void unmaskInterrupts();

// An interrupt of the board at the core's controller, by its number there: enabled,
// disabled, or its pending state cleared. On RISC-V, the number is the machine interrupt's
// (7, the timer's), whose pending state only its source clears.
void enableInterrupt(std::uint32_t number);
void disableInterrupt(std::uint32_t number);
void clearPendingInterrupt(std::uint32_t number);

}  // namespace core
