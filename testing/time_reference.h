#pragma once

// What the C library gives for TimeOfDay's text, which reading and formatting must match:
// for the tests and the fuzz target alike. Header-only, so that a fuzz target takes it
// without the rest of testing/.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/time_of_day.h"

namespace pot {

// The fields that sscanf's "%2d:%2d:%2d" reads from `text`, 0 from the first field where it
// stops, each cut to its low 8 bits.
inline TimeOfDay sscanfTime(const char* text) {
  int fields[3] = {0, 0, 0};
  std::sscanf(text, "%2d:%2d:%2d", &fields[0], &fields[1], &fields[2]);
  TimeOfDay time;
  time.hour = static_cast<std::uint8_t>(fields[0]);
  time.minute = static_cast<std::uint8_t>(fields[1]);
  time.second = static_cast<std::uint8_t>(fields[2]);
  return time;
}

// The text that snprintf's "%02d:%02d:%02d" leaves in a buffer of `size`, and in `whole`
// whether it was not cut.
inline std::string snprintfTime(const TimeOfDay& time, std::size_t size, bool& whole) {
  char text[32];
  const int length =
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  whole = static_cast<std::size_t>(length) < size;
  return std::string(text).substr(0, size == 0 ? 0 : size - 1);
}

}  // namespace pot
