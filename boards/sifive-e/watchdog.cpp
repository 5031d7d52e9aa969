// The board's watchdog for the shared firmware (firmware/board.h): the FE310's, in its
// always-on block (watchdog.h), counting its low-frequency clock, 32,768 Hz, whether the core
// is awake or asleep. Machine mode can stop it; the program, in user mode, has no grant of
// the PMP's for the block. So a stall of the privileged code itself, with the machine's
// interrupts masked, or a stop path that hangs, is reset by it.
#include "boards/sifive-e/watchdog.h"

#include <cstdint>

#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::watchdog {
namespace {

using namespace aon_watchdog;

constexpr std::uint32_t kResetEnable = 1U << 8;    // wdogrsten
constexpr std::uint32_t kCountAlways = 1U << 12;   // wdogenalways
constexpr std::uint32_t kFeedValue = 0xD09F00D;

// The time-out: 250 ms of its clock, counted unscaled (wdogscale 0). The control loop feeds
// it before each of its sleeps, of at most 40 ms; the stall monitor stops a stall of the
// program within 50 ms, long before. The longest gap is start-up's, from the watchdog's start
// to the first feed, in which the flash check runs about 45 instructions a byte of flash.
constexpr std::uint32_t kTimeoutTicks = 32768 / 4;

void write(std::uintptr_t offset, std::uint32_t value) {
  mmio::at(kAddress + kKey) = kKeyValue;
  mmio::at(kAddress + offset) = value;
}

}  // namespace

void start() {
  write(kCompare, kTimeoutTicks);
  write(kFeed, kFeedValue);  // its count from 0
  write(kConfig, kResetEnable | kCountAlways);
}

void feed() { write(kFeed, kFeedValue); }

void stop() { write(kConfig, 0); }

bool timedOut() { return false; }  // its time-out resets the board at once

}  // namespace board::watchdog
