/*
 * Builds expected trace lines with its own clock arithmetic, and cuts lines down to their times.
 */
#include "testing/trace_lines.h"

#include <cstdio>
#include <sstream>

namespace pot {

Lines traceLines(const char* from, int count, int stepSeconds, double first, double change) {
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::sscanf(from, "%d:%d:%d", &hour, &minute, &second);
  int time = (hour * 60 + minute) * 60 + second;
  Lines lines;
  for (int i = 0; i < count; ++i) {
    // Stepping first puts the first line one step after `from`; the remainder wraps at midnight,
    // so 23:50:00 plus 900 seconds gives 00:05:00.
    time = (time + stepSeconds) % 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
    std::ostringstream line;
    line << clock << " = " << first + change * i;
    lines.push_back(line.str());
  }
  return lines;
}

Lines timesOf(const Lines& lines) {
  Lines times;
  for (const std::string& line : lines) times.push_back(line.substr(0, 8));
  return times;
}

}  // namespace pot
