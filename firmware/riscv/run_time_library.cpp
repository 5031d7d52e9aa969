// The run-time library's double addition and comparisons, the only double arithmetic that
// the program does (a water model step, which adds a negative loss too, and its bounds), as
// the shared integer routines: their results bit for bit (firmware/run_time/double_addition.h,
// firmware/run_time/double_comparison.h), where libgcc's, plain C for RISC-V, take 1,578 bytes (the
// addition, with the 256-byte table of its leading-zero count) and about 400 (the
// comparisons). libgcc names them __adddf3 and __<condition>df2. Each comparison gives what
// libgcc's does, which the compiler tests against 0: below 0 for less, 0 for equal, above 0
// for greater; for a NaN, the value that makes the compiler's test false (−2 from __gedf2
// and __gtdf2, 2 from __ledf2 and __ltdf2, 1 from __eqdf2 and __nedf2).
//
// Each is used: kept, although link-time optimisation sees none of the compiler's calls.
#include "firmware/run_time/double_addition.h"
#include "firmware/run_time/double_comparison.h"

using double_comparison::Order;

namespace {

// The order as a number, with a NaN's given.
[[gnu::noinline]] int ordered(double a, double b, int unordered) {
  const Order order = double_comparison::compare(a, b);
  return order == Order::kUnordered ? unordered : static_cast<int>(order);
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

[[gnu::used]] double __adddf3(double a, double b) { return double_addition::add(a, b); }

[[gnu::used]] int __gedf2(double a, double b) noexcept { return ordered(a, b, -2); }
[[gnu::used]] int __ledf2(double a, double b) noexcept { return ordered(a, b, 2); }
[[gnu::used]] int __eqdf2(double a, double b) noexcept { return ordered(a, b, 1) != 0 ? 1 : 0; }
[[gnu::used, gnu::alias("__gedf2")]] int __gtdf2(double a, double b) noexcept;
[[gnu::used, gnu::alias("__ledf2")]] int __ltdf2(double a, double b) noexcept;
[[gnu::used, gnu::alias("__eqdf2")]] int __nedf2(double a, double b) noexcept;

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
