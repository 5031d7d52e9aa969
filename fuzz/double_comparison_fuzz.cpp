// Feeds arbitrary bytes to the firmware's double comparison as pairs of doubles, and aborts
// when an order differs from the one that the FPU's comparisons give.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "firmware/run_time/double_comparison.h"

using double_comparison::Order;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t at = 0; at + 2 * sizeof(double) <= size; at += 2 * sizeof(double)) {
    double x = 0;
    double y = 0;
    std::memcpy(&x, bytes + at, sizeof x);
    std::memcpy(&y, bytes + at + sizeof x, sizeof y);
    const Order expected = x < y    ? Order::kLess
                           : x > y  ? Order::kGreater
                           : x == y ? Order::kEqual
                                    : Order::kUnordered;
    if (double_comparison::compare(x, y) != expected) std::abort();
  }
  return 0;
}
