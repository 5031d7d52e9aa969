// How every Cortex-M core masks its interrupts, sleeps until one is pending, and stops for
// good; and the NVIC, through which the board's interrupts reach it.
#include <cstdint>

#include "firmware/core.h"
#include "firmware/cortex_m/architecture.h"
#include "firmware/mmio.h"

void core::sleepForever() {
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}

// PRIMASK: with it set, a pending interrupt still ends a wfi.
void core::maskInterrupts() { __asm__ volatile("cpsid i" ::: "memory"); }

void core::sleepUntilPending() { __asm__ volatile("dsb\n\twfi" ::: "memory"); }

void core::unmaskInterrupts() { __asm__ volatile("cpsie i" ::: "memory"); }

void core::enableInterrupt(std::uint32_t number) {
  mmio::at(architecture::kNvicEnable + number / 32 * 4) = 1U << (number % 32);
}

void core::disableInterrupt(std::uint32_t number) {
  mmio::at(architecture::kNvicDisable + number / 32 * 4) = 1U << (number % 32);
}

void core::clearPendingInterrupt(std::uint32_t number) {
  mmio::at(architecture::kNvicClearPending + number / 32 * 4) = 1U << (number % 32);
}
