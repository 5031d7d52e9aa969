#pragma once

#include <cstdint>

// The board's timer ticks and the simulated seconds, exactly, at any timer frequency: a
// simulated second lasts `secondUs` real microseconds, and the timer counts `hz` ticks a real
// second, so a simulated second is hz × secondUs / 1,000,000 ticks, kept as a fraction in its
// lowest terms, kTicks / kPer: 32.768 ticks are 4,096 / 125 at 32,768 Hz and a millisecond a
// simulated second. Whole numbers of ticks come out rounded down, what is short of a whole
// carried on, so that nothing drifts. Shared by every board and tested on the host.
namespace timer_scale {

constexpr std::uint64_t greatestCommonDivisor(std::uint64_t a, std::uint64_t b) {
  while (b != 0) {
    const std::uint64_t rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// Constants of the template's arguments, which the analysis takes for dynamic initialisers.
// NOLINTBEGIN(bugprone-dynamic-static-initializers)
template <std::uint32_t hz, std::uint32_t secondUs>
struct Scale {
  static constexpr std::uint64_t kWhole = std::uint64_t{hz} * secondUs;
  static constexpr std::uint64_t kCommon = greatestCommonDivisor(kWhole, 1000000);
  // A simulated second is kTicks / kPer ticks.
  static constexpr std::uint32_t kTicks = static_cast<std::uint32_t>(kWhole / kCommon);
  static constexpr std::uint32_t kPer = static_cast<std::uint32_t>(1000000 / kCommon);
  // NOLINTEND(bugprone-dynamic-static-initializers)
  static_assert(kTicks == kWhole / kCommon, "a simulated second of fewer than 2^32 ticks");
  // A step's 60 s at the most, in the deadline's sums and the measure's, in 32 bits.
  static_assert(std::uint64_t{60} * kTicks + kPer < (1ULL << 32) &&
                    std::uint64_t{hz} / 10 * kPer + kTicks < (1ULL << 32),
                "a step's ticks, and a tenth of a second's, in 32 bits");

  // `ms` real milliseconds in ticks, rounded down.
  static constexpr std::uint32_t ticksOf(std::uint32_t ms) {
    return static_cast<std::uint32_t>(std::uint64_t{hz} * ms / 1000);
  }

  // The step's deadlines: the start plus the steps' total, in ticks, rounded down.
  class Deadlines {
   public:
    void start(std::uint64_t at) {
      at_ = at;
      short_ = 0;
    }

    // The deadline after a step of `seconds`, of 60 at the most.
    std::uint64_t after(std::uint32_t seconds) {
      std::uint32_t parts = seconds * kTicks + short_;  // in kPer-ths of a tick
      std::uint32_t ticks = 0;
      if constexpr (kPer == 1) {
        ticks = parts;
        parts = 0;
      } else {
        ticks = parts / kPer;
        parts -= ticks * kPer;
      }
      short_ = parts;
      at_ += ticks;
      return at_;
    }

   private:
    std::uint64_t at_ = 0;
    std::uint32_t short_ = 0;  // kPer-ths of a tick
  };

  // Measures in simulated seconds, rounded down: each call gives those of `ticks` more.
  class Measure {
   public:
    // `ticks` of a tenth of a second at the most; counted out rather than divided, since a
    // core without a divide instruction would spend more on the division, and a measure holds
    // few seconds: 50 at the most in the fast image, none or one in the product's.
    std::uint32_t seconds(std::uint32_t ticks) {
      std::uint32_t parts = ticks * kPer + short_;  // in kTicks-ths of a simulated second
      std::uint32_t whole = 0;
      for (; parts >= kTicks; parts -= kTicks) ++whole;
      short_ = parts;
      return whole;
    }

   private:
    std::uint32_t short_ = 0;
  };
};

}  // namespace timer_scale
