#include "sim/output_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

constexpr int kSignificantDigits = 6;
constexpr int kFixedDigits = 6;
constexpr std::size_t kFixedRoom = kFixedDigits + 1;  // and the point

// Writes `value`, from 1 up to but not including 100000, to six significant digits as
// printf's "%g" does, and returns the end; or returns nullptr, having written nothing, for a
// value too near halfway between two six-digit results to decide here. The trace prints a
// temperature on every line, and std::to_chars with a precision costs several times more.
char* sixDigitsFixed(double value, char* out) {
  // Digits after the point: 5 below 10, 4 below 100, and so on down to 1 below 100000.
  int decimals = kFixedDigits - 1;
  for (double decade = 10.0; decimals > 1 && value >= decade; decade *= 10.0) --decimals;
  constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5};

  // The product lies below 2^20, so it is within 2^-34 of the exact one: rounding it gives
  // the same digits as rounding the exact value, unless that lies near halfway.
  const double scaled = value * kScales[decimals];
  auto digits = static_cast<std::uint32_t>(scaled);  // positive: truncation is the floor
  const double fraction = scaled - digits;
  if (fraction > 0.5 - 1e-9 && fraction < 0.5 + 1e-9) return nullptr;
  if (fraction > 0.5) ++digits;
  if (digits == 1000000U) {  // rounded up into the next decade: 9.999996 gives 10
    digits = 100000U;
    --decimals;
  }

  char text[kFixedDigits];
  for (int i = kFixedDigits - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10U);
    digits /= 10U;
  }
  const int integerDigits = kFixedDigits - decimals;
  int last = kFixedDigits - 1;
  while (last >= integerDigits && text[last] == '0') --last;  // "%g" drops trailing zeros
  for (int i = 0; i < integerDigits; ++i) *out++ = text[i];
  if (last >= integerDigits) {
    *out++ = '.';
    for (int i = integerDigits; i <= last; ++i) *out++ = text[i];
  }
  return out;
}

}  // namespace

OutputLine& OutputLine::text(const char* text) {
  const std::size_t length = std::strlen(text);
  const std::size_t room = kCapacity - 1 - size_;
  const std::size_t taken = length < room ? length : room;
  std::memcpy(buffer_ + size_, text, taken);
  size_ += taken;
  return *this;
}

void OutputLine::take(std::to_chars_result result) {
  if (result.ec == std::errc()) size_ = static_cast<std::size_t>(result.ptr - buffer_);
}

OutputLine& OutputLine::number(std::uint32_t value) {
  take(std::to_chars(buffer_ + size_, end(), value));
  return *this;
}

OutputLine& OutputLine::number(double value) {
  if (value >= 1.0 && value < 1e5 &&
      static_cast<std::size_t>(end() - (buffer_ + size_)) >= kFixedRoom) {
    char* const last = sixDigitsFixed(value, buffer_ + size_);
    if (last != nullptr) {
      size_ = static_cast<std::size_t>(last - buffer_);
      return *this;
    }
  }
  take(
      std::to_chars(buffer_ + size_, end(), value, std::chars_format::general, kSignificantDigits));
  return *this;
}

void OutputLine::write() {
  buffer_[size_] = '\n';
  const auto length = static_cast<std::streamsize>(size_ + 1);
  // Straight to the stream's buffer: what std::cout's write and flush would do, without the
  // sentry and state checks around each (a tenth of the instructions of a trace line).
  std::streambuf* out = std::cout.rdbuf();
  if (std::cout && out->sputn(buffer_, length) == length && out->pubsync() == 0) return;
  std::cout.setstate(std::ios_base::badbit);
  // errno still holds why the write failed, as nothing has run since; should a stream fail
  // with no system error to blame, EIO says as much as is known.
  const int reason = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "pot: write error: %s\n", std::strerror(reason));
  std::exit(EXIT_FAILURE);
}
