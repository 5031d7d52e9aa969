#pragma once

#include <cstdint>

#include "firmware/safe_state.h"

// A word kept beside its complement, for what safety rests on: a bit that flips in either, or
// a stray write to one, is found at the word's next use. One that is to outlive a reset lies
// in the RAM that start-up neither tests nor clears ([[gnu::section(".noinit")]]), where a
// power-on leaves no intact pair, only what the RAM happens to hold.
class GuardedWord {
 public:
  GuardedWord() = default;  // as the RAM holds it: intact only if it outlived a reset
  constexpr explicit GuardedWord(std::uint32_t value) : value_(value), complement_(~value) {}

  bool intact() const { return value_ == ~complement_; }

  // The value, where the pair is intact; false where not, for a reader that has another way.
  bool read(std::uint32_t& value) const {
    value = value_;
    return value == ~complement_;
  }

  // The value; where the pair differs, stops with "fault: RAM corrupted".
  std::uint32_t get() const {
    const std::uint32_t value = value_;
    if (value != ~complement_) safe_state::stop(safe_state::Fault::kRamCorrupted);
    return value;
  }

  void set(std::uint32_t value) {
    value_ = value;
    complement_ = ~value;
  }

 private:
  volatile std::uint32_t value_;
  volatile std::uint32_t complement_;
};
