#pragma once

#include <cstdint>

// The timer checked against a second clock: what both counted over the same time, the
// timer's ticks at `timerHz` and the other clock's cycles at `otherHz`, must agree within a
// sixteenth of the other clock's count, 6.25 %, give or take a count of each and the 10 us by
// which the two reads may lie apart. So a timer that counts 20 % slow or fast, or a rate that
// the firmware believes 20 % wrong, is caught, while a crystal's, or an RC oscillator's, few
// percent are not. Without a division at run time, in 64 bits: a count of 2^32 or more has
// no place between two feeds, and fails. Shared by every board that has a second clock to
// read, and tested on the host.
namespace clock_check {

constexpr std::uint32_t kReadsApartUs = 10;

template <std::uint32_t timerHz, std::uint32_t otherHz>
constexpr bool agree(std::uint64_t ticks, std::uint32_t cycles) {
  static_assert(timerHz != 0 && otherHz != 0, "two clocks that count");
  // Both counts in the same unit, a (timerHz × otherHz)-th of a second: under 2^64 each.
  constexpr std::uint64_t kSlack =
      std::uint64_t{otherHz} + timerHz + std::uint64_t{timerHz} * otherHz / 1000000 * kReadsApartUs;
  if (ticks >> 32 != 0) return false;
  const std::uint64_t timer = ticks * otherHz;
  const std::uint64_t other = std::uint64_t{cycles} * timerHz;
  const std::uint64_t difference = timer > other ? timer - other : other - timer;
  return difference <= (other >> 4) + kSlack;
}

}  // namespace clock_check
