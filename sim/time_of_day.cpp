/*
 * Turns a clock time into text, compares two times, and adds or subtracts them field by field.
 * write makes the text that format cuts to a buffer, and plus makes the sum that advance stores.
 * Seconds are worked out first, then minutes, then hours, as each may carry into or borrow from
 * the next.
 */
#include "sim/time_of_day.h"

#include "sim/decimal_digits.h"

namespace pot {

namespace {

std::uint8_t low8(int value) { return static_cast<std::uint8_t>(value); }

}  // namespace

char* TimeOfDay::write(char* out) const {
  out = internal::atLeastTwoDigits(out, hour);
  *out++ = ':';
  out = internal::atLeastTwoDigits(out, minute);
  *out++ = ':';
  return internal::atLeastTwoDigits(out, second);
}

bool TimeOfDay::format(char* buffer, std::size_t size) const {
  // The text of snprintf(buffer, size, "%02d:%02d:%02d", ...), cut to the buffer the same way.
  char whole[kLongestText];
  const auto length = static_cast<std::size_t>(write(whole) - whole);
  // A buffer of size 0 has no room even for the null, so it is left untouched.
  if (size == 0) return false;
  const std::size_t kept = length < size ? length : size - 1;
  for (std::size_t i = 0; i < kept; ++i) buffer[i] = whole[i];
  buffer[kept] = '\0';
  return kept == length;
}

bool TimeOfDay::isEarlierThan(const TimeOfDay& other) const {
  if (hour != other.hour) return hour < other.hour;
  if (minute != other.minute) return minute < other.minute;
  return second < other.second;
}

bool TimeOfDay::isLaterThan(const TimeOfDay& other) const { return other.isEarlierThan(*this); }

TimeOfDay TimeOfDay::plus(const TimeOfDay& other) const {
  TimeOfDay sum = *this;
  // The sum is cut to 8 bits before the test for a carry: 200 + 100 is stored as 44 and carries
  // nothing.
  sum.second = low8(sum.second + other.second);
  if (sum.second >= 60) {  // one carry only
    sum.minute = low8(sum.minute + 1);
    sum.second = low8(sum.second - 60);
  }
  sum.minute = low8(sum.minute + other.minute);
  if (sum.minute >= 60) {  // one carry only
    sum.hour = low8(sum.hour + 1);
    sum.minute = low8(sum.minute - 60);
  }
  sum.hour = low8(low8(sum.hour + other.hour) % 24);
  return sum;
}

TimeOfDay TimeOfDay::minus(const TimeOfDay& other) const {
  TimeOfDay difference;
  int borrow = 0;
  if (second < other.second) {
    difference.second = low8(second + 60 - other.second);
    borrow = 1;
  } else {
    difference.second = low8(second - other.second);
  }
  const int minutes = other.minute + borrow;
  borrow = 0;
  if (minute < minutes) {
    difference.minute = low8(minute + 60 - minutes);
    borrow = 1;
  } else {
    difference.minute = low8(minute - minutes);
  }
  // For 00:10:00 minus 00:30:00 the minutes come to 40 and borrow 1, so 0 hours minus 1 gives 23.
  const int hours = other.hour + borrow;
  difference.hour = low8(hour < hours ? hour + 24 - hours : hour - hours);
  difference.hour = low8(difference.hour % 24);
  return difference;
}

TimeOfDay TimeOfDay::advance(const TimeOfDay& step) {
  *this = plus(step);
  return *this;
}

}  // namespace pot
