#include "sim/output_line.h"

#include <cstring>

#include "sim/line_sink.h"
#include "sim/number_text.h"

OutputLine& OutputLine::text(const char* text) {
  const std::size_t length = std::strlen(text);
  const std::size_t room = kCapacity - 1 - size_;
  const std::size_t taken = length < room ? length : room;
  std::memcpy(buffer_ + size_, text, taken);
  size_ += taken;
  return *this;
}

void OutputLine::take(const char* text, const char* end) {
  const auto length = static_cast<std::size_t>(end - text);
  if (length > kCapacity - 1 - size_) return;  // keeps room for the line end
  std::memcpy(buffer_ + size_, text, length);
  size_ += length;
}

OutputLine& OutputLine::number(std::uint32_t value) {
  char text[kNumberTextSize];
  take(text, decimalText(value, text));
  return *this;
}

OutputLine& OutputLine::number(double value) {
  char text[kNumberTextSize];
  take(text, sixDigitText(value, text));
  return *this;
}

void OutputLine::write() {
  buffer_[size_] = '\n';
  writeLine(buffer_, size_ + 1);
}
