// The board's own part of the reset (firmware/board.h): the RAM test's failure, reported without
// any RAM: the heater output off, the supply open, the line on UART0 with the shared bounded wait,
// the watchdog stopped, the core asleep.
#include "boards/mps2-an386/uart.h"
#include "boards/mps2-an386/watchdog.h"
#include "firmware/board.h"
#include "firmware/cortex_m/outputs_off.h"
#include "firmware/stringify.h"
#include "firmware/uart_text.h"

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x40004000 && uart0::kBaudDivisor == 217 &&
              cmsdk_watchdog::kAddress == 0x40008000 && cmsdk_watchdog::kUnlock == 0x1ACCE551);

extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      POT_OUTPUTS_OFF_ASM  // the heater off first, then the supply open
      "ldr r0, =0x40004000\n\t"  // UART0: baud divisor, transmitter on
      "movs r1, #217\n\t"
      "str r1, [r0, #0x10]\n\t"
      "movs r1, #1\n\t"
      "str r1, [r0, #0x08]\n\t"
      "ldr r2, =ramCheckText\n"
      "1:\n\t"
      "ldrb r1, [r2], #1\n\t"
      "cbz r1, 3f\n\t"
      "str r1, [r0]\n\t"  // the byte, then the wait for room
      "ldr r3, =" POT_STRINGIFY(POT_UART_WAIT_ROUNDS) "\n"
      "2:\n\t"
      "ldr r12, [r0, #0x04]\n\t"  // transmitter full?
      "tst r12, #1\n\t"
      "beq 1b\n\t"
      "subs r3, r3, #1\n\t"
      "bne 2b\n"  // nobody takes the line
      "3:\n\t"
      "ldr r0, =0x40008000\n\t"  // the watchdog: unlocked, stopped
      "ldr r1, =0x1ACCE551\n\t"
      "str r1, [r0, #0xC00]\n\t"
      "movs r1, #0\n\t"
      "str r1, [r0, #0x08]\n"
      "5:\n\t"
      "cpsid i\n\t"
      "wfi\n\t"
      "b 5b\n\t"
      ".ltorg");
}
