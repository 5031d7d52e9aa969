#include "firmware/on_time_limit.h"

// Out of line: each wake's limit and start-up's choice of a kept copy ask it.
std::uint32_t on_time_limit::OnTime::inTheLastHour() const {
  std::uint32_t total = 0;
  for (const std::uint8_t each : slots) total += each;
  return total;
}
