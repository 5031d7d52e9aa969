#pragma once

#include <cstdint>

// The start of the firmware's supervision of each step (step_supervision.cpp), which
// superviseStep (sim/step_supervision.h) goes on with.
namespace step_supervision {

// At start-up, before the program runs: notes the settings that the protection depends on,
// which each step compares; takes over what outlived a reset (the heater's
// on-time, the count of recent boots), or, at a cold boot, where none of it is intact, starts
// each afresh; then counts this boot, and stops with "fault: reset loop" when it is one too
// many.
void start();

// Each step's supervision (superviseStep, sim/step_supervision.h), with the core's privilege.
void supervise(std::uint16_t seconds);

}  // namespace step_supervision
