// How every Cortex-M core masks its interrupts and sleeps until one is pending; and the NVIC,
// through which the board's interrupts reach it.
#include <cstdint>

#include "firmware/core.h"
#include "firmware/cortex_m/architecture.h"
#include "firmware/mmio.h"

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

// In a handler, an exception return into thread mode, privileged: a frame at the top of the
// handlers' stack whose PC is `then`, and EXC_RETURN for thread mode on the main stack. The
// exception is then no longer active, so that its priority keeps no interrupt from waking the core;
// PRIMASK stays set. In the instructions that every Cortex-M core has.
[[gnu::naked]] void core::stopOutsideHandlers(void (* /*then: r0*/)()) {
  __asm__ volatile(
      ".syntax unified\n\t"
      "cpsid i\n\t"
      "ldr r1, =0xE000E180\n\t"  // ICER: the board's 32 interrupts disabled
      "movs r2, #0\n\t"
      "mvns r2, r2\n\t"
      "str r2, [r1]\n\t"
      "mrs r1, ipsr\n\t"
      "cmp r1, #0\n\t"
      "bne 1f\n\t"
      "bx r0\n"  // in thread mode already
      "1:\n\t"
      "movs r2, #0\n\t"
      "msr control, r2\n\t"  // thread mode privileged, on the main stack
      "ldr r1, =handlerStackTop - 32\n\t"
      "msr msp, r1\n\t"
      "movs r2, #1\n\t"
      "bics r0, r2\n\t"  // a stacked PC has no Thumb bit
      "str r0, [r1, #24]\n\t"
      "ldr r2, =0x01000000\n\t"  // xPSR: Thumb
      "str r2, [r1, #28]\n\t"
      "ldr r2, =0xFFFFFFF9\n\t"
      "bx r2\n\t"
      ".ltorg");
}
