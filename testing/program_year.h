#pragma once

#include <cstdint>
#include <string>

namespace pot {

// What a check of each step says of it: nullptr where the step passes, else why not.
using StepCheck = const char* (*)(std::uint16_t seconds);

// Runs `program`, which starts the program's tasks and never returns, in a child process,
// with its trace thrown away, from a world reset to its start, for a year of simulated time,
// `check` seeing each step once its line is out as a board's supervision does. Returns the
// child's report: "a year in N steps", or "step N: why" for the first step that failed.
std::string runForAYear(void (*program)(), StepCheck check);

}  // namespace pot
