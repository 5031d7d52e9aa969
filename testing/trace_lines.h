#pragma once

#include <string>
#include <vector>

namespace pot {

// Trace lines as the tests compare them: whole lines without their ends.
using Lines = std::vector<std::string>;

// The trace lines that a run of equal steps prints: `count` lines `stepSeconds` apart, the
// first that long after `from` ("hh:mm:ss"), with the temperature going from `first` by
// `change` a line, as the stream prints a double ("17:01:00 = 30", "17:16:00 = 99.5"). Built
// without the system's own time and number text.
Lines traceLines(const char* from, int count, int stepSeconds, double first, double change);

// The time of each line, its first eight characters.
Lines timesOf(const Lines& lines);

}  // namespace pot
