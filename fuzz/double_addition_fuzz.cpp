// Feeds arbitrary bytes to the firmware's double addition as pairs of doubles, and aborts
// when a sum differs from the FPU's bit for bit (or is not a NaN where the FPU's is).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "firmware/run_time/double_addition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t at = 0; at + 2 * sizeof(double) <= size; at += 2 * sizeof(double)) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::memcpy(&a, bytes + at, sizeof a);
    std::memcpy(&b, bytes + at + sizeof a, sizeof b);
    double x = 0;
    double y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    const double expected = x + y;
    std::uint64_t expectedBits = 0;
    std::memcpy(&expectedBits, &expected, sizeof expectedBits);
    const std::uint64_t sum = double_addition::add(a, b);
    double got = 0;
    std::memcpy(&got, &sum, sizeof got);
    if (std::isnan(expected) ? !std::isnan(got) : sum != expectedBits) std::abort();
  }
  return 0;
}
