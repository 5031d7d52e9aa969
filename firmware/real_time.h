#pragma once

#include <cstddef>
#include <cstdint>

// The firmware in real time: each step of the simulated world lasts its length, scaled, on
// the board's timer, and its trace line goes out when its time has come.
//
// The scale is fixed when building, as POT_SIMULATED_SECOND_US, the real microseconds of one
// simulated second: 1,000,000 in the product image, 1,000 in pot-fast.elf and the test images,
// which the checks run. Each step ends at an absolute deadline, the start plus the sum of
// the steps, so that no error accumulates. While a step's time passes, the core sleeps with
// its interrupts masked and the step's line held, woken by the timer at least every 40 ms
// to feed the watchdog, or re-arm the stall monitor, whose window is 50 ms.
namespace real_time {

// In real time, whatever the scale: the longest sleep, and the window within which the
// watchdog or the stall monitor must be fed again.
constexpr std::uint32_t kLongestSleepMs = 40;
constexpr std::uint32_t kWindowMs = 50;

// The first step begins now.
void start();

// Waits, asleep, until the end of the step of `seconds` that the program just took, then
// sends its held line. Feeds the watchdog, or re-arms the stall monitor, only where the
// program's flow went through its checkpoints in order (`flowIntact`): else they end it. At
// the wait's start, at each of its wakes and at its end, once the line is out, calls
// `atEachWake` with the simulated seconds that have passed since its last call, as the timer
// measures them, what is short of a second carried on to the next.
void endStep(std::uint32_t seconds, bool flowIntact, void (*atEachWake)(std::uint32_t passed));

// Sends the held line now, if one is held: for the stop path, which reports after it.
void sendHeld();

// Where a held line goes, once its time has come: each line sink defines it (the UART's,
// firmware/uart_line_sink.cpp, or a board's own).
void sendLine(const char* line, std::size_t size);

}  // namespace real_time
