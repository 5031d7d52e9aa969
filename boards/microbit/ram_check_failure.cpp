// The board's own part of the reset (firmware/board.h): the RAM test's failure, reported without
// any RAM: the heater's pin off, the supply open, the line on UART0 with the shared bounded wait,
// the core asleep. The watchdog, which nothing can stop, resets the board 2 s later, and the
// RAM test runs again.
#include "boards/microbit/uart.h"
#include "firmware/board.h"
#include "firmware/cortex_m/outputs_off.h"
#include "firmware/stringify.h"
#include "firmware/uart_text.h"

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x40002000 && uart0::kBaudRate115200 == 0x01D7E000 &&
              uart0::kTransmitPin == 24);

extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      ".syntax unified\n\t"  // GCC's inline assembly for Thumb-1 is in the divided syntax
      POT_OUTPUTS_OFF_ASM  // the heater off first, then the supply open
      "ldr r0, =0x40002000\n\t"  // UART0: on, its pin, its baud rate, the transmitter started
      "ldr r2, =0x500\n\t"
      "movs r1, #4\n\t"
      "str r1, [r0, r2]\n\t"
      "ldr r2, =0x50C\n\t"
      "movs r1, #24\n\t"
      "str r1, [r0, r2]\n\t"
      "ldr r2, =0x524\n\t"
      "ldr r1, =0x01D7E000\n\t"
      "str r1, [r0, r2]\n\t"
      "movs r1, #1\n\t"
      "str r1, [r0, #0x08]\n\t"
      "ldr r4, =ramCheckText\n\t"
      "ldr r5, =0x11C\n\t"  // EVENTS_TXDRDY
      "ldr r6, =0x51C\n"    // TXD
      "1:\n\t"
      "ldrb r1, [r4]\n\t"
      "adds r4, r4, #1\n\t"
      "cmp r1, #0\n\t"
      "beq 3f\n\t"
      "movs r2, #0\n\t"  // the byte, then the wait for room
      "str r2, [r0, r5]\n\t"
      "str r1, [r0, r6]\n\t"
      "ldr r3, =" POT_STRINGIFY(POT_UART_WAIT_ROUNDS) "\n"
      "2:\n\t"
      "ldr r2, [r0, r5]\n\t"
      "cmp r2, #0\n\t"
      "bne 1b\n\t"
      "subs r3, r3, #1\n\t"
      "bne 2b\n"  // nobody takes the line
      "3:\n\t"
      "cpsid i\n\t"
      "wfi\n\t"
      "b 3b\n\t"
      ".ltorg");
}
