// The run-time library's double addition and comparisons, the only double arithmetic that
// the program does (a water model step, which adds a negative loss too, and its bounds), as
// the shared integer routines: their results bit for bit (firmware/run_time/double_addition.h,
// firmware/run_time/double_comparison.h), where libgcc's take 1.6 KiB and more on a core without a
// double-precision FPU, which no Cortex-M core here has. Arm's run-time ABI names them
// __aeabi_dadd and __aeabi_dcmp<condition>, each comparison 1 where its condition holds.
//
// Each is used: kept, although link-time optimisation sees none of the compiler's calls. The
// run-time ABI's helpers take their operands in core registers, also where the floating-point
// calling convention passes doubles in the FPU's.
#include "firmware/run_time/double_addition.h"
#include "firmware/run_time/double_comparison.h"

using double_comparison::Order;

namespace {

// One copy of the comparison for all five.
[[gnu::noinline]] Order orderOf(double a, double b) { return double_comparison::compare(a, b); }

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

[[gnu::used, gnu::pcs("aapcs")]] double __aeabi_dadd(double a, double b) {
  return double_addition::add(a, b);
}

[[gnu::used, gnu::pcs("aapcs")]] int __aeabi_dcmpeq(double a, double b) {
  return orderOf(a, b) == Order::kEqual ? 1 : 0;
}
[[gnu::used, gnu::pcs("aapcs")]] int __aeabi_dcmplt(double a, double b) {
  return orderOf(a, b) == Order::kLess ? 1 : 0;
}
[[gnu::used, gnu::pcs("aapcs")]] int __aeabi_dcmple(double a, double b) {
  const Order order = orderOf(a, b);
  return order == Order::kLess || order == Order::kEqual ? 1 : 0;
}
[[gnu::used, gnu::pcs("aapcs")]] int __aeabi_dcmpge(double a, double b) {
  const Order order = orderOf(a, b);
  return order == Order::kGreater || order == Order::kEqual ? 1 : 0;
}
[[gnu::used, gnu::pcs("aapcs")]] int __aeabi_dcmpgt(double a, double b) {
  return orderOf(a, b) == Order::kGreater ? 1 : 0;
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
