#pragma once

// The board's CMSDK watchdog. Its first time-out raises the NMI, its second resets the board.
namespace watchdog {

void start();
// Starts the time-out again: called where the control loop shows progress.
void feed();
void stop();
// Whether the watchdog's time-out raised the NMI.
bool timedOut();

}  // namespace watchdog
