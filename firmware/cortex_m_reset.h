#pragma once

// The reset that every Cortex-M board shares, as the text of a naked reset handler's
// assembly, in the instructions that every Cortex-M core has (Thumb-1, unified syntax) and in
// registers only, since it tests the RAM that anything else would use:
//   the shared start-up's startWatchdog (firmware/start.cpp), on the untested RAM;
//   March C- over the RAM below the fault record: up w0; up r0 w1; up r1 w0; down r0 w1;
//     down r1 w0; up r0; on a failure, the board's ramCheckFailed, which must use no RAM;
//   the program's own stack (the handlers keep theirs), then the shared startUp.
// A board's reset handler is POT_RESET after whatever its core needs first.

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

#define POT_RESET                      \
  ".syntax unified\n\t"                \
  "bl startWatchdog\n\t"               \
  "ldr r0, =ramCheckStart\n\t"         \
  "ldr r1, =ramCheckEnd\n\t"           \
  "movs r3, #0\n\t"                    \
  "mvns r5, r3\n\t" POT_RAM_STUCK_WORD \
  "mov r2, r0\n"                       \
  "1:\n\t"                             \
  "str r3, [r2]\n\t"                   \
  "adds r2, r2, #4\n\t"                \
  "cmp r2, r1\n\t"                     \
  "blo 1b\n\t"                         \
  "mov r2, r0\n"                       \
  "2:\n\t" POT_RAM_READ                \
  "cmp r4, r3\n\t"                     \
  "bne 9f\n\t"                         \
  "str r5, [r2]\n\t"                   \
  "adds r2, r2, #4\n\t"                \
  "cmp r2, r1\n\t"                     \
  "blo 2b\n\t"                         \
  "mov r2, r0\n"                       \
  "3:\n\t" POT_RAM_READ                \
  "cmp r4, r5\n\t"                     \
  "bne 9f\n\t"                         \
  "str r3, [r2]\n\t"                   \
  "adds r2, r2, #4\n\t"                \
  "cmp r2, r1\n\t"                     \
  "blo 3b\n\t"                         \
  "mov r2, r1\n"                       \
  "4:\n\t"                             \
  "subs r2, r2, #4\n\t" POT_RAM_READ   \
  "cmp r4, r3\n\t"                     \
  "bne 9f\n\t"                         \
  "str r5, [r2]\n\t"                   \
  "cmp r2, r0\n\t"                     \
  "bhi 4b\n\t"                         \
  "mov r2, r1\n"                       \
  "5:\n\t"                             \
  "subs r2, r2, #4\n\t" POT_RAM_READ   \
  "cmp r4, r5\n\t"                     \
  "bne 9f\n\t"                         \
  "str r3, [r2]\n\t"                   \
  "cmp r2, r0\n\t"                     \
  "bhi 5b\n\t"                         \
  "mov r2, r0\n"                       \
  "6:\n\t" POT_RAM_READ                \
  "cmp r4, r3\n\t"                     \
  "bne 9f\n\t"                         \
  "adds r2, r2, #4\n\t"                \
  "cmp r2, r1\n\t"                     \
  "blo 6b\n\t"                         \
  "ldr r0, =stackTop\n\t"              \
  "msr psp, r0\n\t"                    \
  "movs r0, #2\n\t"                    \
  "msr control, r0\n\t"                \
  "isb\n\t"                            \
  "ldr r0, =startUp\n\t"               \
  "bx r0\n"                            \
  "9:\n\t"                             \
  "ldr r0, =ramCheckFailed\n\t"        \
  "bx r0\n\t"                          \
  ".ltorg"
