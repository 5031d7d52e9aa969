/*
 * Appends times and numbers to a line, then ends it and hands it over.
 */
#include "sim/output_line.h"

#include "sim/line_sink.h"

namespace pot {

OutputLine& OutputLine::time(const TimeOfDay& time) {
  if (hasRoomFor(TimeOfDay::kLongestText)) endAt(time.write(buffer_ + size_));
  return *this;
}

OutputLine& OutputLine::number(std::uint32_t value) {
  if (hasRoomFor(kDecimalTextSize)) endAt(decimalText(buffer_ + size_, value));
  return *this;
}

OutputLine& OutputLine::number(double value) {
  if (hasRoomFor(kSixDigitTextSize)) endAt(sixDigitText(buffer_ + size_, value));
  return *this;
}

void OutputLine::write() {
  // There is room, as hasRoomFor keeps one character back; size_ stays as it was, so a second
  // write() sends the same line.
  buffer_[size_] = '\n';
  writeLine(buffer_, size_ + 1);
}

}  // namespace pot
