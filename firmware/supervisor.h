#pragma once

#include <cstdint>

// The firmware's supervision of the program (supervisor.cpp): what the platform does at each
// step that the simulated world takes (pot::superviseStep, sim/step_supervision.h), with the
// core's privilege.
namespace supervisor {

// At start-up, before the program runs: notes the configuration that the protection depends
// on, which each step compares; takes over what outlived a reset (the heater's on-time, the
// count of recent boots, firmware/kept.h), or, at a cold boot, where no copy of it is whole,
// starts each afresh; then counts this boot, and stops with "fault: reset loop" when it is
// one too many.
void start();

// The step of `seconds` that the program just took: checks its length, waits for its end in
// real time, limiting the heater's on-time as it goes, and sends its line, then runs each
// check of the step in order.
void step(std::uint32_t seconds);

}  // namespace supervisor
