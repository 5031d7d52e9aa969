#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/time_scan.h"

namespace pot {

// A clock time within a day, with no date part: sums and differences wrap at 24 hours.
// The arithmetic works on 8-bit fields and checks no ranges, so a sum stays normalised only
// for steps of at most 60 seconds and 59 minutes.
class TimeOfDay {
 public:
  // Room for "hh:mm:ss" and the terminating null character.
  static constexpr std::size_t kTextSize = 9;

  TimeOfDay() = default;

  // Reads "hh:mm:ss" as sscanf's "%2d:%2d:%2d" does, at most two digits a field, each cut
  // to its low 8 bits. A field that the text does not hold is 0. Made while compiling from a
  // literal text where the result is constexpr.
  constexpr explicit TimeOfDay(const char* text) : TimeOfDay(internal::scanTime(text)) {}

  // Writes "hh:mm:ss" into `buffer`, never more than `size` characters with the null.
  // Returns false when the text had to be cut short to fit.
  bool format(char* buffer, std::size_t size) const;

  // Room for the longest text, "255:255:255", without a null.
  static constexpr std::size_t kLongestText = 11;
  // Writes the text of format() without a null into `out`, which must have room for
  // kLongestText characters, and returns its end.
  char* write(char* out) const;

  bool isEarlierThan(const TimeOfDay& other) const;
  bool isLaterThan(const TimeOfDay& other) const;

  TimeOfDay plus(const TimeOfDay& other) const;
  TimeOfDay minus(const TimeOfDay& other) const;

  // Moves this time forward by `step` and returns the new time.
  TimeOfDay advance(const TimeOfDay& step);

  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;

 private:
  constexpr explicit TimeOfDay(const internal::ScannedTime& scanned)
      : hour(static_cast<std::uint8_t>(scanned.fields[0])),
        minute(static_cast<std::uint8_t>(scanned.fields[1])),
        second(static_cast<std::uint8_t>(scanned.fields[2])) {}
};

}  // namespace pot
