// The board's watchdog for the shared firmware (firmware/board.h): the CMSDK watchdog.
#include "boards/mps2-an386/watchdog.h"

#include <cstdint>

#include "firmware/board.h"
#include "firmware/mmio.h"
#include "firmware/real_time.h"

namespace board::watchdog {
namespace {

struct Registers {
  std::uint32_t load;                   // +0x000
  std::uint32_t value;                  // +0x004
  std::uint32_t control;                // +0x008
  std::uint32_t interruptClear;         // +0x00C: any write also reloads the counter
  std::uint32_t rawInterruptStatus;     // +0x010
  std::uint32_t maskedInterruptStatus;  // +0x014
  std::uint32_t reserved[(0xC00 - 0x018) / 4];
  std::uint32_t lock;  // +0xC00
};
constexpr std::uint32_t kControlInterrupt = 1U << 0;
constexpr std::uint32_t kControlReset = 1U << 1;

// The time-out, in cycles of the watchdog's 25 MHz clock: the shared window, 50 ms. The wait
// for a step's end feeds before each of its sleeps, of at most 40 ms; after the last, the
// line goes out, 17 characters in 1.5 ms at 115,200 baud, and the next step is computed in
// under 0.2 ms. The gap from the watchdog's start to the first feed is longer: the flash
// check at start-up runs about 45 instructions a byte over 8 KiB, about 370,000 in all, and
// the RAM test about 15,000, some 16 ms of the 25 MHz core, a third of the time-out. A stall
// raises the NMI within 50 ms; if the stop path hangs too, the board is reset 50 ms later:
// within a tenth of a second.
constexpr std::uint32_t kHz = 25000000;
constexpr std::uint32_t kTimeoutCycles = kHz / 1000 * real_time::kWindowMs;
static_assert(POT_WATCHDOG_HZ == kHz || POT_WATCHDOG_HZ == 0, "board.json's watchdog rate");

volatile Registers& registers() { return mmio::at<Registers>(cmsdk_watchdog::kAddress); }

}  // namespace

// The debugger's build leaves the watchdog off, since a debugger halted at a breakpoint
// would trip it.
void start() {
#if !defined(POT_SEMIHOSTING)
  volatile Registers& dog = registers();
  dog.lock = cmsdk_watchdog::kUnlock;
  dog.load = kTimeoutCycles;
  dog.control = kControlInterrupt | kControlReset;
  dog.lock = 0;
#endif
}

void feed() {
  volatile Registers& dog = registers();
  dog.lock = cmsdk_watchdog::kUnlock;
  dog.interruptClear = 1;
  dog.lock = 0;
}

void stop() {
  volatile Registers& dog = registers();
  dog.lock = cmsdk_watchdog::kUnlock;
  dog.control = 0;
  dog.interruptClear = 1;
  dog.lock = 0;
}

bool timedOut() { return (registers().maskedInterruptStatus & 1U) != 0; }

// Its count runs down from the time-out, which each feed loads again.
std::uint32_t countedSinceFeed() { return kTimeoutCycles - registers().value; }

}  // namespace board::watchdog
