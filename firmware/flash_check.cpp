#include "firmware/flash_check.h"

#include <cstddef>
#include <cstdint>

#include "firmware/guarded_word.h"
#include "firmware/safe_state.h"
#include "firmware/supervision_data.h"

// From the linker script: what the check covers, and the CRC that the build writes after it.
extern "C" const volatile std::uint8_t flashCheckStart[];
extern "C" const volatile std::uint8_t flashCheckEnd[];

namespace flash_check {
namespace {

// Written into the image by the post-link step (stamp-crc); 0 only before that.
[[gnu::section(".crc"), gnu::used]] const volatile std::uint32_t builtCrc = 0;

constexpr std::size_t kSliceBytes = 32;

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320), one bit at a time: no table
// to spend flash on. Carried on from `crc`, before the final inversion.
std::uint32_t crc32(std::uint32_t crc, const volatile std::uint8_t* from,
                    const volatile std::uint8_t* to) {
  for (; from < to; ++from) {
    crc ^= *from;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return crc;
}

// Where the next slice begins, from flashCheckStart, beside its complement: a position that
// a flipped bit moved would skip flash, or read beyond it.
POT_SUPERVISION_DATA GuardedWord position{0};
POT_SUPERVISION_DATA std::uint32_t running = ~0U;

}  // namespace

bool whole() { return ~crc32(~0U, flashCheckStart, flashCheckEnd) == builtCrc; }

void step() {
  const auto length = static_cast<std::size_t>(flashCheckEnd - flashCheckStart);
  const std::size_t from = position.get();
  const std::size_t to = length - from > kSliceBytes ? from + kSliceBytes : length;
  running = crc32(running, flashCheckStart + from, flashCheckStart + to);
  if (to != length) {
    position.set(to);
    return;
  }
  if (~running != builtCrc) safe_state::stop(safe_state::Fault::kFlashCheck);
  position.set(0);
  running = ~0U;
}

}  // namespace flash_check
