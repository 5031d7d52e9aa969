// The board's watchdog for the shared firmware (firmware/board.h): the nRF51's WDT, on the
// 32.768 kHz low-frequency clock, which it starts for itself where nothing else has. Once
// started, it runs until the board is reset: no software can stop it, and neither an
// interrupt mask nor the core's sleep holds it back. So a program that masks interrupts, or
// stops TIMER1, the stall monitor, and then stalls, is reset by it.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::watchdog {
namespace {

constexpr std::uintptr_t kAddress = 0x40010000;
constexpr std::uintptr_t kStart = 0x000;          // TASKS_START
constexpr std::uintptr_t kCounterReload = 0x504;  // CRV: the time-out, in ticks, less one
constexpr std::uintptr_t kReloadEnable = 0x508;   // RREN: which reload registers feed it
constexpr std::uintptr_t kConfig = 0x50C;         // CONFIG
constexpr std::uintptr_t kReload0 = 0x600;        // RR[0]
constexpr std::uint32_t kReloadValue = 0x6E524635;
constexpr std::uint32_t kRunWhileAsleep = 1U << 0;  // CONFIG's SLEEP; paused at a breakpoint

// The time-out: 2 s of its 32,768 Hz clock. The stopped state, which cannot stop it, feeds it
// at each of its wakes, a second apart; the control loop feeds it far more often, before
// each of its sleeps of at most 40 ms. A stall is stopped by the stall monitor within 50 ms;
// the watchdog resets the board, within 2 s, when the stall has disarmed the monitor too, or
// when the stop path hangs. A reset leaves the heater's pin undriven.
constexpr std::uint32_t kTimeoutTicks = 2 * 32768;

volatile std::uint32_t& reg(std::uintptr_t offset) { return mmio::at(kAddress + offset); }

}  // namespace

// Its settings are taken only while it is stopped: after a reset that left it running, it
// goes on with those that it has.
void start() {
  reg(kCounterReload) = kTimeoutTicks - 1;
  reg(kReloadEnable) = 1;
  reg(kConfig) = kRunWhileAsleep;
  reg(kStart) = 1;
}

void feed() { reg(kReload0) = kReloadValue; }

void stop() {}  // it cannot be stopped

bool timedOut() { return false; }  // its time-out resets the board at once

}  // namespace board::watchdog
