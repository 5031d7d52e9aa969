// Feeds arbitrary bytes to the number text conversions as doubles and as unsigned integers,
// and aborts when a text differs from the C library's ("%.6g", "%u"). Each text goes into a
// buffer of exactly its promised room, so that the sanitizer sees any write past it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sim/number_text.h"

namespace {

using pot::decimalText;
using pot::kDecimalTextSize;
using pot::kSixDigitTextSize;
using pot::sixDigitText;

void check(bool rule) {
  if (!rule) std::abort();
}

template <typename Number, typename Convert>
void compare(Number value, const char* format, Convert convert, std::size_t room) {
  char expected[32];
  const int length = std::snprintf(expected, sizeof expected, format, value);
  const std::unique_ptr<char[]> text(new char[room]);
  const auto written = static_cast<std::size_t>(convert(text.get(), value) - text.get());
  check(written == static_cast<std::size_t>(length) &&
        std::memcmp(text.get(), expected, written) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
    double value = 0;
    std::memcpy(&value, bytes + at, sizeof value);
    compare(value, "%.6g", sixDigitText, kSixDigitTextSize);
    std::uint32_t whole = 0;
    std::memcpy(&whole, bytes + at, sizeof whole);
    compare(whole, "%u", decimalText, kDecimalTextSize);
  }
  return 0;
}
