#include "testing/child_process.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>

pid_t forkFlushed() {
  std::fflush(stdout);
  return fork();
}

std::string readUntilQuiet(int fd, int quietMs) {
  std::string text;
  pollfd reader{fd, POLLIN, 0};
  char buffer[256];
  while (poll(&reader, 1, quietMs) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}
