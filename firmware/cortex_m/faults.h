#pragma once

#include <cstdint>

#include "firmware/safe_state.h"

// The faults of the core's architecture (faults_armv7m.cpp, faults_armv6m.cpp), reported with
// what that architecture tells of them: a fault of the CPU, with the exception frame that it
// pushed, or none where it lies outside RAM, and its Fault (the HardFault or one of ARMv7-M's
// configurable faults).
extern "C" [[noreturn]] void cpuFault(const std::uint32_t* frame, safe_state::Fault fault);
