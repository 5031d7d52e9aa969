// How every Cortex-M core stops for good: interrupts masked, asleep, and asleep again should
// anything wake it.
#include "firmware/core.h"

void core::sleepForever() {
  for (;;) __asm__ volatile("cpsid i\n\twfi");
}
