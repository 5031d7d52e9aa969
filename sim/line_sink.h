#pragma once

#include <cstddef>

namespace pot {

// Where a finished output line leaves the system. The system declares it and each platform
// defines it once: the host program writes it to standard output before it returns; a board
// holds it until its step's time has passed, and sends it on its serial port then; the tests
// keep it. `line` holds `size` characters, the line end the last of them. When it returns,
// the platform has taken the line, and the caller's buffer is free; what to do when the line
// cannot get out is the platform's policy.
void writeLine(const char* line, std::size_t size);

}  // namespace pot
