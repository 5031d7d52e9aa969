// How a RISC-V core in machine mode masks its interrupts (mstatus.MIE) and sleeps until one
// is pending; and its machine interrupts (mie), through which the board's reach it: the
// timer's is 7.
#include <cstdint>

#include "firmware/core.h"

// With mstatus.MIE clear, a pending interrupt that mie enables still ends a wfi.
void core::maskInterrupts() { __asm__ volatile("csrci mstatus, 8" ::: "memory"); }

void core::sleepUntilPending() { __asm__ volatile("wfi" ::: "memory"); }

void core::unmaskInterrupts() { __asm__ volatile("csrsi mstatus, 8" ::: "memory"); }

void core::enableInterrupt(std::uint32_t number) {
  __asm__ volatile("csrs mie, %0" : : "r"(1U << number));
}

void core::disableInterrupt(std::uint32_t number) {
  __asm__ volatile("csrc mie, %0" : : "r"(1U << number));
}

// The machine interrupts' pending bits are their sources': nothing to clear here.
void core::clearPendingInterrupt(std::uint32_t /*number*/) {}

// A trap's handler needs no leaving: with its interrupt enabled in mie, the timer ends a wfi
// whatever the core was doing.
void core::stopOutsideHandlers(void (*then)()) {
  __asm__ volatile("csrci mstatus, 8\n\tcsrw mie, zero" ::: "memory");
  then();
  for (;;) {
  }
}
