#pragma once

#include <cstddef>

namespace pot {

// Where a finished output line leaves the system. The system declares it and each platform
// defines it once: the host program writes to standard output, a board to its serial port,
// the tests keep the lines. `line` holds `size` characters, the line end the last of them.
// When it returns, the line is out; what to do when it cannot be is the platform's policy.
void writeLine(const char* line, std::size_t size);

}  // namespace pot
