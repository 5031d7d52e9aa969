#pragma once

#include <cstdint>

namespace pot {

// The simulated meter behind the pump: holds the flow rate and, when asked for a report,
// adds up rate times seconds. One process-wide instance; the fields are plain so that a test
// can set up the meter. The total keeps to 16 bits and wraps past 65535.
class FlowMeter {
 public:
  static FlowMeter& instance();

  void setRate(std::uint16_t flow);

  // Adds `seconds` at the current rate and prints "h:m:s=total", the time being every second
  // reported so far, all numbers without padding.
  void report(std::uint16_t seconds);

  std::uint16_t total = 0;
  std::uint16_t rate = 0;
  std::uint32_t elapsed = 0;

 private:
  FlowMeter() = default;
};

}  // namespace pot
