// Feeds arbitrary bytes to TimeOfDay: text to read, buffers of any size to format into, and
// times to compare, add and subtract. Aborts when a rule that must hold is broken, or when
// reading or formatting gives other than the C library's sscanf and snprintf; the sanitizers
// catch any out-of-bounds access or undefined behaviour.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/time_of_day.h"
#include "testing/time_reference.h"

namespace {

using pot::TimeOfDay;

void check(bool rule) {
  if (!rule) std::abort();
}

bool same(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

bool normalised(const TimeOfDay& t) { return t.hour < 24 && t.minute < 60 && t.second < 60; }

TimeOfDay anyTime(FuzzedDataProvider& data) {
  TimeOfDay t;
  t.hour = data.ConsumeIntegral<std::uint8_t>();
  t.minute = data.ConsumeIntegral<std::uint8_t>();
  t.second = data.ConsumeIntegral<std::uint8_t>();
  return t;
}

TimeOfDay normalisedTime(FuzzedDataProvider& data) {
  TimeOfDay t;
  t.hour = data.ConsumeIntegralInRange<std::uint8_t>(0, 23);
  t.minute = data.ConsumeIntegralInRange<std::uint8_t>(0, 59);
  t.second = data.ConsumeIntegralInRange<std::uint8_t>(0, 59);
  return t;
}

// A step the arithmetic is exact for: up to 60 seconds, one minute, or half an hour.
TimeOfDay exactStep(FuzzedDataProvider& data) {
  TimeOfDay step;
  switch (data.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
      step.second = data.ConsumeIntegralInRange<std::uint8_t>(0, 60);
      break;
    case 1:
      step.minute = 1;
      break;
    default:
      step.minute = 30;
      break;
  }
  return step;
}

// Exactly one of earlier, later or the same holds.
void checkOrder(const TimeOfDay& a, const TimeOfDay& b) {
  const bool earlier = a.isEarlierThan(b);
  const bool later = a.isLaterThan(b);
  const bool equal = same(a, b);
  check(earlier ? !later && !equal : later != equal);
  check(a.isEarlierThan(b) == b.isLaterThan(a));
}

// Formats into a buffer of exactly `size` characters, so that the sanitizer sees any write
// past it.
std::string formatInto(const TimeOfDay& t, std::size_t size, bool& whole) {
  std::vector<char> buffer(size);
  whole = t.format(buffer.data(), size);
  if (size == 0) return {};
  check(std::memchr(buffer.data(), '\0', size) != nullptr);
  return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);

  // Any text, read and formatted back into a buffer of any size.
  const std::string text = data.ConsumeRandomLengthString(16);
  const TimeOfDay read(text.c_str());
  check(same(read, pot::sscanfTime(text.c_str())));
  bool whole = false;
  const auto room = data.ConsumeIntegralInRange<std::size_t>(0, 16);
  const std::string shown = formatInto(read, room, whole);
  if (whole) check(shown.size() <= 11);
  bool snprintfWhole = false;
  check(shown == pot::snprintfTime(read, room, snprintfWhole) && whole == snprintfWhole);

  // Any two times: compared, added and subtracted.
  const TimeOfDay a = anyTime(data);
  const TimeOfDay b = anyTime(data);
  checkOrder(a, b);
  checkOrder(a, read);
  (void)a.plus(b);
  (void)a.minus(b);

  // A normalised time: its text reads back to it, and exact steps keep it normalised and
  // are undone by the difference.
  const TimeOfDay n = normalisedTime(data);
  const std::string nText = formatInto(n, TimeOfDay::kTextSize, whole);
  check(whole && nText.size() == 8);
  check(same(TimeOfDay(nText.c_str()), n));

  const TimeOfDay step = exactStep(data);
  const TimeOfDay sum = n.plus(step);
  const TimeOfDay difference = n.minus(step);
  check(normalised(sum));
  check(normalised(difference));
  check(same(sum.minus(step), n));
  check(same(difference.plus(step), n));
  TimeOfDay moved = n;
  check(same(moved.advance(step), sum) && same(moved, sum));
  return 0;
}
