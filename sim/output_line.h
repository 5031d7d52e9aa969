#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/number_text.h"
#include "sim/time_of_day.h"

namespace pot {

// One line of the program's output, built in place and handed to the platform in one piece
// (writeLine). One policy for every piece: it is written when the room left holds the longest
// text of its kind, else it is left out whole; the line end always fits. Every line the
// program writes fits with room to spare.
class OutputLine {
 public:
  // The longest line: "hh:mm:ss = " and a temperature such as "-1.79769e+308", or the
  // flow meter's "1193046:59:59=65535".
  static constexpr std::size_t kCapacity = 32;

  // Provided, so that OutputLine() does not clear the whole buffer first.
  OutputLine() {}  // NOLINT(modernize-use-equals-default)

  // A literal such as " = ", inline so that it is copied by a few stores of known size.
  template <std::size_t N>
  OutputLine& text(const char (&literal)[N]) {
    constexpr std::size_t kLength = N - 1;  // without the null
    if (hasRoomFor(kLength)) {
      std::memcpy(buffer_ + size_, literal, kLength);
      size_ += kLength;
    }
    return *this;
  }
  // The time as TimeOfDay::format writes it ("17:01:00").
  OutputLine& time(const TimeOfDay& time);
  // Decimal digits without padding ("65535"). Only the flow meter's report writes them, and
  // nothing asks for that report.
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
  // Whether a piece of up to `longest` characters fits before the room kept for the line end.
  bool hasRoomFor(std::size_t longest) const { return kCapacity - 1 - size_ >= longest; }
  // Makes the line end at `end`, where a writer of a piece left off.
  void endAt(const char* end) { size_ = static_cast<std::size_t>(end - buffer_); }

  char buffer_[kCapacity];  // only the first size_ characters are ever read
  std::size_t size_ = 0;
};

}  // namespace pot
