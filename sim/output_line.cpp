#include "sim/output_line.h"

#include <cstring>

#include "sim/line_sink.h"
#include "sim/number_text.h"

namespace pot {

OutputLine& OutputLine::text(const TimeOfDay& time) {
  if (kCapacity - 1 - size_ >= TimeOfDay::kLongestText) {  // room for any: straight in
    size_ = static_cast<std::size_t>(time.write(buffer_ + size_) - buffer_);
    return *this;
  }
  char text[TimeOfDay::kLongestText + 1];
  time.format(text, sizeof text);
  return this->text(text);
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
  if (kCapacity - 1 - size_ >= kNumberTextSize) {  // room for any: straight into the line
    size_ = static_cast<std::size_t>(sixDigitText(value, buffer_ + size_) - buffer_);
    return *this;
  }
  char text[kNumberTextSize];
  take(text, sixDigitText(value, text));
  return *this;
}

void OutputLine::write() {
  buffer_[size_] = '\n';
  writeLine(buffer_, size_ + 1);
}

}  // namespace pot
