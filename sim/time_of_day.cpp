#include "sim/time_of_day.h"

#include <cstdio>

namespace {

std::uint8_t low8(int value) { return static_cast<std::uint8_t>(value); }

char* twoDigits(char* out, std::uint8_t value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

}  // namespace

TimeOfDay::TimeOfDay(const char* text) {
  int h = 0;
  int m = 0;
  int s = 0;
  std::sscanf(text, "%2d:%2d:%2d", &h, &m, &s);
  hour = low8(h);
  minute = low8(m);
  second = low8(s);
}

bool TimeOfDay::format(char* buffer, std::size_t size) const {
  // The trace formats a time for every line: the usual case is written digit by digit, and
  // gives the same text as the printf form below, which serves every other case.
  if (hour <= 99 && minute <= 99 && second <= 99 && size >= kTextSize) {
    char* out = twoDigits(buffer, hour);
    *out++ = ':';
    out = twoDigits(out, minute);
    *out++ = ':';
    out = twoDigits(out, second);
    *out = '\0';
    return true;
  }
  const int length = std::snprintf(buffer, size, "%02d:%02d:%02d", hour, minute, second);
  return length >= 0 && static_cast<std::size_t>(length) < size;
}

bool TimeOfDay::isEarlierThan(const TimeOfDay& other) const {
  if (hour != other.hour) return hour < other.hour;
  if (minute != other.minute) return minute < other.minute;
  return second < other.second;
}

bool TimeOfDay::isLaterThan(const TimeOfDay& other) const { return other.isEarlierThan(*this); }

TimeOfDay TimeOfDay::plus(const TimeOfDay& other) const {
  TimeOfDay sum = *this;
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
  const int hours = other.hour + borrow;
  difference.hour = low8(hour < hours ? hour + 24 - hours : hour - hours);
  difference.hour = low8(difference.hour % 24);
  return difference;
}

TimeOfDay TimeOfDay::advance(const TimeOfDay& step) {
  *this = plus(step);
  return *this;
}
