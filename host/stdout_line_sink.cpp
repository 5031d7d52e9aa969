// The host program's output: each line goes to standard output in one write(2) when the
// reader keeps up. A reader that falls behind only slows the program: a standard output in
// non-blocking mode is waited for, never switched back, since its mode belongs to whoever
// shares it. A real failure ends the program with the reason, instead of running on unseen.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sim/line_sink.h"

namespace pot {

namespace {

[[noreturn]] void failWrite(int reason) {
  std::fprintf(stderr, "pot: write error: %s\n", std::strerror(reason));
  std::exit(EXIT_FAILURE);
}

// Returns when standard output can take more, or has failed: the next write tells which.
void waitUntilWritable() {
  pollfd output{STDOUT_FILENO, POLLOUT, 0};
  while (poll(&output, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

void writeLine(const char* line, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDOUT_FILENO, line, size);
    if (written > 0) {  // all of it, or the rest in the next round
      line += written;
      size -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitUntilWritable();
    } else {
      failWrite(written < 0 ? errno : EIO);  // 0 bytes for a line: the file takes no more
    }
  }
}

}  // namespace pot
