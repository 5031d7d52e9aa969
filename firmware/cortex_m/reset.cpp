// The reset of every Cortex-M core, and its vector table. The reset runs in the instructions
// that every Cortex-M core has (Thumb-1, unified syntax) and in registers only, since it
// tests the RAM that anything else would use:
//   the FPU on, where the core has one, since doubles are passed in its registers;
//   the shared start-up's startBeforeRamTest (firmware/start.cpp), on the untested RAM;
//   March C- over the RAM below the fault record: up w0; up r0 w1; up r1 w0; down r0 w1;
//     down r1 w0; up r0; on a failure, the board's ramCheckFailed, which must use no RAM;
//   the program's own stack (the handlers keep theirs), then the shared startAfterRamTest.
#include <cstdint>

#include "firmware/test_hooks.h"

// From the linker script.
extern "C" std::uint32_t handlerStackTop[];

// Every exception's entry but the reset's (handlers.cpp), and on ARMv7-M the supervisor
// call's (privilege_armv7m.cpp).
extern "C" void Exception_Handler();
extern "C" void SVC_Handler();

// Reads the word at r2 into r4; POT_RAM_READ_LAST, in the last pass. A test image's hook
// (firmware/test_hooks.h) has a bit of one word stuck, POT_RAM_STUCK: bit 3 at 1, or bit 0 at
// 1 or at 0, in every pass; or bit 3 at 1 in the last alone, a cell that fails only once the
// down passes have gone over it.
#if defined(POT_TEST_HOOK_kRamBit0StuckAtOne)
#define POT_RAM_STUCK "movs r7, #1\n\torrs r4, r4, r7\n"
#elif defined(POT_TEST_HOOK_kRamBit0StuckAtZero)
#define POT_RAM_STUCK "movs r7, #1\n\tbics r4, r4, r7\n"
#else
#define POT_RAM_STUCK "movs r7, #8\n\torrs r4, r4, r7\n"
#endif
#define POT_RAM_READ_STUCK \
  "ldr r4, [r2]\n\t"       \
  "cmp r2, r6\n\t"         \
  "bne 7f\n\t" POT_RAM_STUCK "7:\n\t"
#if defined(POT_TEST_HOOK_kStuckRamBit) || defined(POT_TEST_HOOK_kRamBit0StuckAtOne) || \
    defined(POT_TEST_HOOK_kRamBit0StuckAtZero)
#define POT_RAM_READ POT_RAM_READ_STUCK
#define POT_RAM_READ_LAST POT_RAM_READ_STUCK
#define POT_RAM_STUCK_WORD "ldr r6, =stackTop\n\t"
#elif defined(POT_TEST_HOOK_kRamFailingAtTheEnd)
#define POT_RAM_READ "ldr r4, [r2]\n\t"
#define POT_RAM_READ_LAST POT_RAM_READ_STUCK
#define POT_RAM_STUCK_WORD "ldr r6, =stackTop\n\t"
#else
#define POT_RAM_READ "ldr r4, [r2]\n\t"
#define POT_RAM_READ_LAST POT_RAM_READ
#define POT_RAM_STUCK_WORD
#endif

// A test image's hook finds RAM full of ones, which the test's first pass must clear.
#if defined(POT_TEST_HOOK_kRamFilledWithOnes)
#define POT_RAM_PREFILL \
  "mov r2, r0\n8:\n\tstr r5, [r2]\n\tadds r2, r2, #4\n\tcmp r2, r1\n\tblo 8b\n\t"
#else
#define POT_RAM_PREFILL
#endif

#if defined(__ARM_FP)
// CPACR: coprocessors 10 and 11, full access.
#define POT_FPU_ON            \
  "ldr r0, =0xE000ED88\n\t"   \
  "ldr r1, [r0]\n\t"          \
  "orr r1, r1, #0xF00000\n\t" \
  "str r1, [r0]\n\t"          \
  "dsb\n\t"                   \
  "isb\n\t"
#else
#define POT_FPU_ON
#endif

extern "C" [[gnu::naked, noreturn]] void Reset_Handler() {
  __asm__ volatile(
      ".syntax unified\n\t"  // GCC's inline assembly for Thumb-1 is in the divided syntax
      POT_FPU_ON
      "bl startBeforeRamTest\n\t"
      "ldr r0, =ramCheckStart\n\t"
      "ldr r1, =ramCheckEnd\n\t"
      "movs r3, #0\n\t"
      "mvns r5, r3\n\t" POT_RAM_STUCK_WORD POT_RAM_PREFILL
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
      "6:\n\t" POT_RAM_READ_LAST
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "adds r2, r2, #4\n\t"
      "cmp r2, r1\n\t"
      "blo 6b\n\t"
      "ldr r0, =stackTop\n\t"
      "msr psp, r0\n\t"
      "movs r0, #2\n\t"
      "msr control, r0\n\t"
      "isb\n\t"
      "ldr r0, =startAfterRamTest\n\t"
      "bx r0\n"
      "9:\n\t"
      "ldr r0, =ramCheckFailed\n\t"
      "bx r0\n\t"
      ".ltorg");
}

namespace cortex_m {

using Function = void (*)();

// The handlers' stack, then the core's 15 exceptions, then the board's 32 interrupts, each
// of which but the reset leads to the one Exception_Handler. ARMv6-M has only the HardFault
// of the configurable faults of ARMv7-M, and no debug monitor.
struct VectorTable {
  std::uint32_t* stackTop;
  Function exceptions[15];
  Function interrupts[32];
};

#if __ARM_ARCH >= 7
#define POT_CONFIGURABLE_FAULTS Exception_Handler, Exception_Handler, Exception_Handler
#define POT_DEBUG_MONITOR Exception_Handler
#define POT_SUPERVISOR_CALL SVC_Handler  // the unprivileged program's services
#else
#define POT_CONFIGURABLE_FAULTS nullptr, nullptr, nullptr
#define POT_DEBUG_MONITOR nullptr
#define POT_SUPERVISOR_CALL Exception_Handler
#endif

#define POT_INTERRUPTS_8                                                                         \
  Exception_Handler, Exception_Handler, Exception_Handler, Exception_Handler, Exception_Handler, \
      Exception_Handler, Exception_Handler, Exception_Handler

}  // namespace cortex_m

[[gnu::section(".isr_vector"), gnu::used]] extern const cortex_m::VectorTable kVectors = {
    handlerStackTop,
    {
        Reset_Handler,            // reset
        Exception_Handler,        // NMI
        Exception_Handler,        // HardFault
        POT_CONFIGURABLE_FAULTS,  // MemManage, BusFault, UsageFault
        nullptr,                  // reserved, to the SVCall
        nullptr, nullptr, nullptr,
        POT_SUPERVISOR_CALL,  // SVCall
        POT_DEBUG_MONITOR,    // debug monitor
        nullptr,              // reserved
        Exception_Handler,    // PendSV
        Exception_Handler,    // SysTick
    },
    {POT_INTERRUPTS_8, POT_INTERRUPTS_8, POT_INTERRUPTS_8, POT_INTERRUPTS_8},
};
