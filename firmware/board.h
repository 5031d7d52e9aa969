#pragma once

#include <cstddef>

// What the firmware's shared protection needs of a board: each board defines these once, as
// it defines writeLine.
namespace board {

// The heater's drive pin, and its state read back from the output itself.
void driveHeater(bool on);
bool heaterIsOn();

// The board's UART: set up (safe to call again at any time), and sending with a bounded wait
// that drops what the transmitter does not take.
void startUart();
void writeUart(const char* text, std::size_t size);

// The watchdog, where the board has one; elsewhere these do nothing, and it never timed out.
void startWatchdog();
void feedWatchdog();
void stopWatchdog();
bool watchdogTimedOut();

// Readies the board's devices at start-up, before the flash check: its faults and traps, its
// memory protection, the heater's pin, the UART.
void prepareDevices();

// What the board checks itself once a step, besides what the shared code checks.
void checkEachStep();

// Sleeps with interrupts masked, for good.
[[noreturn]] void sleepForever();

}  // namespace board
