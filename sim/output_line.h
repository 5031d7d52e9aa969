#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

// One line of the program's output, built in place and handed to std::cout in one piece:
// one write and one flush per line. Text beyond the capacity is dropped, never written past
// the buffer; every line the program writes fits with room to spare.
class OutputLine {
 public:
  // The longest line: "hh:mm:ss = " and a temperature such as "-1.79769e+308", or the
  // flow meter's "1193046:59:59=65535".
  static constexpr std::size_t kCapacity = 32;

  OutputLine& text(const char* text);
  OutputLine& number(std::uint32_t value);
  // Six significant digits in the shorter of fixed and exponent notation, as std::cout
  // prints a double by default ("71.85", "100", "1e+06").
  OutputLine& number(double value);

  // Writes the line and a line end, then flushes. When the output cannot be written (a full
  // disk, a closed descriptor, a pipe whose reader has gone while SIGPIPE is ignored), the
  // program says why on standard error and exits with status 1, instead of running on
  // unseen.
  void write();

  // The line so far, without its end.
  const char* data() const { return buffer_; }
  std::size_t size() const { return size_; }

 private:
  // Keeps room for the line end.
  char* end() { return buffer_ + kCapacity - 1; }
  // Takes what std::to_chars wrote, or nothing when it did not fit.
  void take(std::to_chars_result result);

  char buffer_[kCapacity] = {};
  std::size_t size_ = 0;
};
