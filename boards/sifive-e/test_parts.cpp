// What only this board can do, for the broken parts of the test images.
#include "firmware/test_parts.h"

#include <cstdint>

#include "firmware/mmio.h"

// Interrupt 7, the machine timer's: its compare value 0, which the timer has passed, and the
// interrupt enabled.
void test_parts::raiseUnexpectedInterrupt() {
  mmio::at(0x02004004) = 0;  // the CLINT's mtimecmp, high word then low
  mmio::at(0x02004000) = 0;
  __asm__ volatile("csrs mie, %0\n\tcsrsi mstatus, 8" : : "r"(1U << 7));
}
