#include "sim/output_line.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

constexpr int kSignificantDigits = 6;

}  // namespace

OutputLine& OutputLine::text(const char* text) {
  const std::size_t length = std::strlen(text);
  const std::size_t room = kCapacity - 1 - size_;
  const std::size_t taken = length < room ? length : room;
  std::memcpy(buffer_ + size_, text, taken);
  size_ += taken;
  return *this;
}

OutputLine& OutputLine::number(std::uint32_t value) {
  const std::to_chars_result result = std::to_chars(buffer_ + size_, end(), value);
  if (result.ec == std::errc()) size_ = static_cast<std::size_t>(result.ptr - buffer_);
  return *this;
}

OutputLine& OutputLine::number(double value) {
  const std::to_chars_result result =
      std::to_chars(buffer_ + size_, end(), value, std::chars_format::general, kSignificantDigits);
  if (result.ec == std::errc()) size_ = static_cast<std::size_t>(result.ptr - buffer_);
  return *this;
}

void OutputLine::write() {
  buffer_[size_] = '\n';
  std::cout.write(buffer_, static_cast<std::streamsize>(size_ + 1));
  std::cout.flush();
  if (std::cout) return;
  // errno still holds why the write failed, as nothing has run since; should a stream fail
  // with no system error to blame, EIO says as much as is known.
  const int reason = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "pot: write error: %s\n", std::strerror(reason));
  std::exit(EXIT_FAILURE);
}
