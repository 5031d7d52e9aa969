#include "firmware/real_time.h"

#include "firmware/board.h"
#include "firmware/clock_check.h"
#include "firmware/core.h"
#include "firmware/safe_state.h"
#include "firmware/supervision_data.h"
#include "firmware/test_hooks.h"
#include "firmware/timer_scale.h"
#include "sim/line_sink.h"
#include "sim/output_line.h"

namespace real_time {
namespace {

// The timer's rate as the firmware believes it: a test image may believe it 20 % wrong.
constexpr std::uint32_t kTimerHz =
    test_hooks::on(test_hooks::Hook::kTimerRateBelievedLow)    ? POT_TIMER_HZ / 5 * 4
    : test_hooks::on(test_hooks::Hook::kTimerRateBelievedHigh) ? POT_TIMER_HZ / 5 * 6
                                                               : POT_TIMER_HZ;
// The timer's ticks and the simulated seconds, at this image's scale.
using Scale = timer_scale::Scale<kTimerHz, POT_SIMULATED_SECOND_US>;
constexpr std::uint32_t kSecondUs = POT_SIMULATED_SECOND_US;
constexpr std::uint32_t kLongestSleep = Scale::ticksOf(kLongestSleepMs);
constexpr std::uint32_t kWindow = Scale::ticksOf(kWindowMs);

// The clock: the timer's 32 bits carried on into 64, so that deadlines never wrap. A wait
// reads it at least every 40 ms, far more often than the 32 bits wrap.
POT_SUPERVISION_BSS std::uint32_t lastRead;
POT_SUPERVISION_BSS std::uint64_t carried;  // the wraps seen, in ticks

POT_SUPERVISION_BSS Scale::Deadlines deadlines;
POT_SUPERVISION_BSS std::uint64_t deadline;  // the end of the step under way

// The clock at the last measure, and the simulated seconds since then. The watchdog's window
// keeps the measures 50 ms apart at the most, far fewer than 2^32 ticks.
POT_SUPERVISION_BSS std::uint64_t measured;
POT_SUPERVISION_BSS Scale::Measure measure;

std::uint32_t secondsUntil(std::uint64_t at) {
  const auto ticks = static_cast<std::uint32_t>(at - measured);
  measured = at;
  return measure.seconds(ticks);
}

std::uint64_t clock() {
  const std::uint32_t read = board::timer::now();
  if (read < lastRead) carried += 1ULL << 32;
  lastRead = read;
  if constexpr (test_hooks::on(test_hooks::Hook::kClockStops)) {
    // Halfway through the boil's fourth minute: the wait for that step's end never ends.
    static std::uint64_t origin = carried | read;
    const std::uint64_t stopsAt = origin + 210ULL * Scale::kTicks / Scale::kPer;
    return (carried | read) < stopsAt ? carried | read : stopsAt;
  }
  return carried | read;
}

char held[pot::OutputLine::kCapacity];
std::size_t heldSize = 0;

// A line that comes while another is held sends that one first: the program writes one a
// step.
void hold(const char* line, std::size_t size) {
  sendHeld();
  const std::size_t kept = size < sizeof held ? size : sizeof held;
  for (std::size_t i = 0; i < kept; ++i) held[i] = line[i];
  heldSize = kept;
}

// The clock at the last feed, where the watchdog's count checks the timer.
POT_SUPERVISION_BSS std::uint64_t fedAt;
POT_SUPERVISION_BSS bool fed;

// What notices a loop that stops coming back: the watchdog, and the stall monitor. Where the
// watchdog's count can be read, the timer's ticks since the last feed must agree with it: a
// timer that counts wrong, or a rate believed wrongly, would stretch every limit in real time.
void feed() {
  if constexpr (POT_WATCHDOG_HZ != 0) {
    const std::uint64_t at = clock();
    const std::uint32_t counted = board::watchdog::countedSinceFeed();
    if (fed && !clock_check::agree<kTimerHz, POT_WATCHDOG_HZ>(at - fedAt, counted)) {
      safe_state::stop(safe_state::Fault::kClocksDisagree);
    }
    fedAt = at;
    fed = true;
  }
  board::watchdog::feed();
  board::stall_monitor::rearm(kWindow);
}

// A wait that has outlasted its step, fed no more, until the watchdog or the stall monitor
// stops it. It spins with interrupts unmasked, where a sleep would do on a board: under QEMU,
// whose virtual time jumps ahead while the core sleeps, the watchdog's second time-out can
// reset the board before its first one's NMI is handled.
[[noreturn]] void waitToBeStopped() {
  core::unmaskInterrupts();
  for (;;) __asm__ volatile("");
}

}  // namespace

void start() {
  board::timer::start();
  deadline = clock();
  deadlines.start(deadline);
  measured = deadline;
  board::stall_monitor::start();
  feed();
}

// The watchdog and the monitor are fed before each sleep: first, then at each of the timer's
// wakes, but no more often than the step needs, ceil(step / 40 ms) + 1 times, counted by the
// timer's wakes and not by the loop's passes (other interrupts end a sleep too). So a wait
// that does not end stops feeding, as does a step whose flow missed a checkpoint. Between
// sleeps the interrupts are unmasked for an instant, so that a monitor that fired is taken.
void endStep(std::uint32_t seconds, bool flowIntact, void (*atEachWake)(std::uint32_t passed)) {
  deadline = deadlines.after(seconds);
  const std::uint32_t stepMs = seconds * (kSecondUs / 1000);
  if (!flowIntact) waitToBeStopped();  // fed no more
  std::uint32_t feeds = (stepMs + kLongestSleepMs - 1) / kLongestSleepMs + 1;
  core::maskInterrupts();
  feed();
  --feeds;
  std::uint64_t at = clock();
  atEachWake(secondsUntil(at));
  for (at = clock(); at < deadline; at = clock()) {
    if (feeds == 0) waitToBeStopped();
    const std::uint64_t left = deadline - at;
    if (board::timer::wakeAfter(left < kLongestSleep ? static_cast<std::uint32_t>(left)
                                                     : kLongestSleep)) {
      core::sleepUntilPending();
    }
    if (board::timer::takeWake() && feeds > 0) {
      feed();
      --feeds;
    }
    core::unmaskInterrupts();
    core::maskInterrupts();
    const std::uint64_t woke = clock();
    if (woke < deadline) atEachWake(secondsUntil(woke));  // at the deadline, the line first
  }
  core::unmaskInterrupts();
  sendHeld();
  atEachWake(secondsUntil(at));
}

void sendHeld() {
  const std::size_t size = heldSize;
  heldSize = 0;  // a fault that comes while it goes out does not send it again
  if (size != 0) sendLine(held, size);
}

}  // namespace real_time

// The system's lines, held until their step's end.
void pot::writeLine(const char* line, std::size_t size) { real_time::hold(line, size); }
