/*
 * Splits 64-bit accesses into 32-bit halves: time() retries across a carry, and compareAfter()
 * counts from its result.
 */
#include "boards/sifive-e/clint.h"

#include "firmware/core.h"
#include "firmware/mmio.h"

namespace clint {

std::uint64_t time() {
  std::uint32_t high = mmio::at(kTimeHigh);
  for (;;) {
    const std::uint32_t low = mmio::at(kTimeLow);
    const std::uint32_t again = mmio::at(kTimeHigh);
    if (again == high) return std::uint64_t{high} << 32 | low;
    high = again;
  }
}

std::uint64_t compare() {
  return std::uint64_t{mmio::at(kCompareHigh)} << 32 | mmio::at(kCompareLow);
}

void compareAfter(std::uint32_t ticks) {
  const std::uint64_t at = time() + ticks;
  // All ones first, so that neither the old nor the new high word makes a compare earlier than
  // both, which could interrupt at once.
  mmio::at(kCompareLow) = 0xFFFFFFFF;
  mmio::at(kCompareHigh) = static_cast<std::uint32_t>(at >> 32);
  mmio::at(kCompareLow) = static_cast<std::uint32_t>(at);
  core::enableInterrupt(kInterrupt);
}

}  // namespace clint
