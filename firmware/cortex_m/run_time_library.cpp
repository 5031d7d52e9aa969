// The run-time library's double addition, the only double arithmetic that the program does
// (a water model step, which adds a negative loss too), as the shared integer routine: its
// sums bit for bit (firmware/double_addition.h), in 450 to 500 bytes of flash where libgcc's
// takes 1.6 KiB and more on a core without a double-precision FPU, which no Cortex-M core
// here has. Arm's run-time ABI names it __aeabi_dadd.
#include "firmware/double_addition.h"

// Used: kept, although link-time optimisation sees none of the compiler's calls. The run-time
// ABI's helpers take their operands in core registers, also where the floating-point calling
// convention passes doubles in the FPU's.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[gnu::used, gnu::pcs("aapcs")]] double __aeabi_dadd(double a, double b) {
  return double_addition::add(a, b);
}
