#pragma once

#include <cstdint>

// The heater's on-time limit, counted from the output itself, step by step: shared by every
// board's supervision and tested on the host.
namespace on_time_limit {

// The longest the heater output may stay on without a break: 20 minutes. The longest
// legitimate stretch is the boil from the room's 25 °C, 15 minutes.
constexpr std::uint32_t kLongestOnSeconds = 20 * 60;

// The time on without a break after a step of `seconds` in which the output was on or off.
constexpr std::uint32_t onAfter(std::uint32_t onSeconds, bool on, std::uint32_t seconds) {
  return on ? onSeconds + seconds : 0;
}

constexpr bool tooLong(std::uint32_t onSeconds) { return onSeconds >= kLongestOnSeconds; }

}  // namespace on_time_limit
