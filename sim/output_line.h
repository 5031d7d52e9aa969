#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/time_of_day.h"

namespace pot {

// One line of the program's output, built in place and handed to the platform in one piece
// (writeLine). Text beyond the capacity is dropped, a number whole, never written past the
// buffer; every line the program writes fits with room to spare.
class OutputLine {
 public:
  // The longest line: "hh:mm:ss = " and a temperature such as "-1.79769e+308", or the
  // flow meter's "1193046:59:59=65535".
  static constexpr std::size_t kCapacity = 32;

  // Inline, so that a literal such as " = " is copied by a few stores of known size.
  OutputLine& text(const char* text) {
    const std::size_t length = std::strlen(text);
    const std::size_t room = kCapacity - 1 - size_;
    if (length <= room) {
      std::memcpy(buffer_ + size_, text, length);
      size_ += length;
    } else {
      std::memcpy(buffer_ + size_, text, room);
      size_ += room;
    }
    return *this;
  }
  // The time as TimeOfDay::format writes it ("17:01:00").
  OutputLine& text(const TimeOfDay& time);
  OutputLine& number(std::uint32_t value);
  // Six significant digits in the shorter of fixed and exponent notation, as std::cout
  // prints a double by default ("71.85", "100", "1e+06").
  OutputLine& number(double value);

  // Adds the line end and hands the line to the platform.
  void write();

  // The line so far, without its end.
  const char* data() const { return buffer_; }
  std::size_t size() const { return size_; }

 private:
  // Appends the number text in `text` up to `end`, or nothing when it does not fit.
  void take(const char* text, const char* end);

  char buffer_[kCapacity] = {};
  std::size_t size_ = 0;
};

}  // namespace pot
