#pragma once

#include <sys/types.h>

#include <string>

// Forks after flushing standard output, so that the child does not write again what the
// parent still had buffered. Returns what fork() returns.
pid_t forkFlushed();

// Reads `fd` until every writer has closed it, or until nothing has come for `quietMs`.
std::string readUntilQuiet(int fd, int quietMs);
