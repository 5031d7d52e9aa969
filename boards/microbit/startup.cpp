// Start-up of the BBC micro:bit (nRF51822, Cortex-M0), and its vector table. In order: a
// fault recorded before a reset stops here; the March C- test of the RAM; data, bss and both
// stacks set up, the program's stack in use; the heater's pin an output; UART0; the check of
// the flash; the C++ static objects; main. The board has no watchdog that QEMU models, and
// the core no MPU or division trap.
#include <cstdint>

#include "boards/microbit/heater_pin.h"
#include "boards/microbit/uart.h"
#include "firmware/flash_check.h"
#include "firmware/safe_state.h"

// From the linker script.
extern "C" {
extern std::uint32_t dataStart[], dataEnd[], dataLoad[], bssStart[], bssEnd[];
extern std::uint32_t stackGuard[], stackBottom[], stackTop[];
extern std::uint32_t handlerStackBottom[], handlerStackTop[];
using Function = void (*)();
extern Function initArrayStart[], initArrayEnd[];
}

namespace {

// What a stack holds before it is used: check-stack reads how far it was written over, and
// the step check watches the guard below the program's stack.
constexpr std::uint32_t kStackPaint = 0x5AC4A5C3;

}  // namespace

extern "C" {

// Before the RAM test, on a stack in RAM that is not yet tested.
[[gnu::used]] void stopIfRecorded() { safe_state::stopIfRecorded(); }

// After the RAM test, on the program's stack. Its loops stay loops (this file is built
// freestanding): a call of memcpy or memset before the C runtime is ready would not be safe.
[[gnu::used, noreturn]] void startUp() {
  for (std::uint32_t *from = dataLoad, *to = dataStart; to < dataEnd;) *to++ = *from++;
  for (std::uint32_t* word = bssStart; word < bssEnd;) *word++ = 0;
  std::uint32_t* inUse = nullptr;
  __asm__ volatile("mov %0, sp" : "=r"(inUse));
  for (std::uint32_t* word = stackGuard; word < inUse; ++word) *word = kStackPaint;
  for (std::uint32_t* word = handlerStackBottom; word < handlerStackTop; ++word) {
    *word = kStackPaint;
  }
  heater_pin::drive(false);
  heater_pin::makeOutput();
  uart0::start();
  if (!flash_check::whole()) safe_state::stop(safe_state::Fault::kFlashCheck);

  for (Function* init = initArrayStart; init < initArrayEnd; ++init) (*init)();
  // C++ lets no function call main: the call is made in assembly.
  __asm__ volatile("bl main" ::: "r0", "r1", "r2", "r3", "r12", "lr", "cc", "memory");
  safe_state::stop(safe_state::Fault::kMainReturned);
}

void NMI_Handler();
void HardFault_Handler();
void Unexpected_Handler();
void Interrupt_Handler();

}  // extern "C"

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x40002000 && uart0::kBaudRate115200 == 0x01D7E000 &&
              uart0::kTransmitPin == 24 && heater_pin::kOut == 0x50000504);

// The RAM check's failure, reported without any RAM: the heater's pin off, the line on UART0
// with the same bounded wait as uart0::write, the core asleep.
extern "C" [[gnu::used]] const char ramCheckText[] = "\nfault: RAM check\n";
extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      ".syntax unified\n\t"      // GCC's inline assembly for Thumb-1 is in the divided syntax
      "ldr r0, =0x50000504\n\t"  // the heater's pin off, first
      "movs r1, #0\n\t"
      "str r1, [r0]\n\t"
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
      "movs r2, #0\n\t"
      "str r2, [r0, r5]\n\t"
      "str r1, [r0, r6]\n\t"
      "ldr r3, =2048\n"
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

// Reads the word at r2 into r4. A test image's variant has a bit stuck at 1 in one word.
#if defined(POT_TEST_STUCK_RAM_BIT)
#define POT_RAM_READ  \
  "ldr r4, [r2]\n\t"  \
  "cmp r2, r6\n\t"    \
  "bne 7f\n\t"        \
  "movs r7, #8\n\t"   \
  "orrs r4, r4, r7\n" \
  "7:\n\t"
#define POT_RAM_STUCK_WORD "ldr r6, =stackTop\n\t"
#else
#define POT_RAM_READ "ldr r4, [r2]\n\t"
#define POT_RAM_STUCK_WORD
#endif

// Reset: a recorded fault stops; then March C- over the RAM below the fault record, in
// registers only: up w0; up r0 w1; up r1 w0; down r0 w1; down r1 w0; up r0. Then the
// program's stack, and the rest of start-up in C++.
extern "C" [[gnu::naked, noreturn]] void Reset_Handler() {
  __asm__ volatile(
      ".syntax unified\n\t"
      "bl stopIfRecorded\n\t"
      "ldr r0, =ramCheckStart\n\t"
      "ldr r1, =ramCheckEnd\n\t"
      "movs r3, #0\n\t"
      "mvns r5, r3\n\t" POT_RAM_STUCK_WORD
      "mov r2, r0\n"
      "1:\n\t"
      "str r3, [r2]\n\t"
      "adds r2, r2, #4\n\t"
      "cmp r2, r1\n\t"
      "blo 1b\n\t"
      "mov r2, r0\n"
      "2:\n\t" POT_RAM_READ
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "str r5, [r2]\n\t"
      "adds r2, r2, #4\n\t"
      "cmp r2, r1\n\t"
      "blo 2b\n\t"
      "mov r2, r0\n"
      "3:\n\t" POT_RAM_READ
      "cmp r4, r5\n\t"
      "bne 9f\n\t"
      "str r3, [r2]\n\t"
      "adds r2, r2, #4\n\t"
      "cmp r2, r1\n\t"
      "blo 3b\n\t"
      "mov r2, r1\n"
      "4:\n\t"
      "subs r2, r2, #4\n\t" POT_RAM_READ
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "str r5, [r2]\n\t"
      "cmp r2, r0\n\t"
      "bhi 4b\n\t"
      "mov r2, r1\n"
      "5:\n\t"
      "subs r2, r2, #4\n\t" POT_RAM_READ
      "cmp r4, r5\n\t"
      "bne 9f\n\t"
      "str r3, [r2]\n\t"
      "cmp r2, r0\n\t"
      "bhi 5b\n\t"
      "mov r2, r0\n"
      "6:\n\t" POT_RAM_READ
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "adds r2, r2, #4\n\t"
      "cmp r2, r1\n\t"
      "blo 6b\n\t"
      "ldr r0, =stackTop\n\t"  // the program runs on its own stack, the handlers on theirs
      "msr psp, r0\n\t"
      "movs r0, #2\n\t"
      "msr control, r0\n\t"
      "isb\n\t"
      "ldr r0, =startUp\n\t"
      "bx r0\n"
      "9:\n\t"
      "ldr r0, =ramCheckFailed\n\t"
      "bx r0\n\t"
      ".ltorg");
}

#undef POT_RAM_READ
#undef POT_RAM_STUCK_WORD

// The handlers' stack, then reset and the Cortex-M0's own exceptions, then the nRF51's 32
// interrupts.
struct VectorTable {
  std::uint32_t* stackTop;
  Function handlers[15 + 32];
};
#define POT_INTERRUPTS_8                                                                         \
  Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, \
      Interrupt_Handler, Interrupt_Handler, Interrupt_Handler
[[gnu::section(".isr_vector"), gnu::used]] extern const VectorTable kVectors = {
    handlerStackTop,
    {
        Reset_Handler,
        NMI_Handler,
        HardFault_Handler,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,             // reserved
        Unexpected_Handler,  // SVCall
        nullptr,
        nullptr,             // reserved
        Unexpected_Handler,  // PendSV
        Unexpected_Handler,  // SysTick
        POT_INTERRUPTS_8,
        POT_INTERRUPTS_8,
        POT_INTERRUPTS_8,
        POT_INTERRUPTS_8,
    },
};
#undef POT_INTERRUPTS_8
