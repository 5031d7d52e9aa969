// The run-time library's double addition, the only double arithmetic that the program does
// (a water model step, which adds a negative loss too), as the shared integer routine: its
// sums bit for bit (firmware/double_addition.h), in about 520 bytes of flash where libgcc's,
// plain C for RISC-V, takes 1,578 with the 256-byte table of its leading-zero count. libgcc
// names it __adddf3.
#include "firmware/double_addition.h"

// Used: kept, although link-time optimisation sees none of the compiler's calls.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[gnu::used]] double __adddf3(double a, double b) { return double_addition::add(a, b); }
