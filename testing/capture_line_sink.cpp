// The tests' output seam: a line goes to the trace capture that is alive, else to standard
// output as the program would write it, for the child processes that run the system.
#include <unistd.h>

#include "sim/line_sink.h"
#include "testing/trace_capture.h"

namespace pot {

void writeLine(const char* line, std::size_t size) {
  if (TraceCapture* capture = TraceCapture::active()) {
    capture->keep(line, size);
    return;
  }
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, line, size);
    if (written <= 0) return;
    line += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace pot
